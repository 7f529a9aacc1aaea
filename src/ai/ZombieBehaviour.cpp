#include "ai/ZombieBehaviour.h"

#include "ai/NunsManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Time.h"

void ZombieBehaviour::Awake() {
    ghostMode = VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST);
    NunsManager::Register(this);
}

void ZombieBehaviour::OnDestroy() { NunsManager::Unregister(this); }

void ZombieBehaviour::ChangeState(NunState to, const std::string& reason) {
    if (stateHistory.size() == kHistoryLength) stateHistory.erase(stateHistory.begin());
    stateHistory.push_back({state, to, reason, Time::time()});
    state = to;
}

void ZombieBehaviour::TryToSetTargetPosition(const Vector3& position, NunState requested) {
    nextState = requested;
    if (moveRequests.size() == kHistoryLength) moveRequests.erase(moveRequests.begin());
    moveRequests.push_back({position, requested});
}

void ZombieBehaviour::StartSenses() {
    currentNoiseDistance = 0.0f;
    StartCoroutine("DoingIA", DoingIA());
    StartCoroutine("NoiseBehaviour", NoiseBehaviour());
}

void ZombieBehaviour::StopSenses() {
    StopCoroutine("DoingIA");
    StopCoroutine("NoiseBehaviour");
    StopCoroutine("HeardNoiseRoutine");
}
