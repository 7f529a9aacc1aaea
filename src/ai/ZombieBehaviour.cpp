// The nun's life cycle: creation, the reset at the start of each day, recovery and freezing, and the
// short history of her state changes.
#include "ai/ZombieBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/PositionsController.h"
#include "chapters/DreamModeManager.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "level/TrapDoorBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "services/AdsManager.h"

namespace {

// Her ragdoll bones' layer and the layer they must not touch while she walks.
constexpr int kRagdollLayer = 15, kRagdollBlockedLayer = 29;
constexpr float kStartLift = 0.5f;  // she is put this far above her start place, m

}  // namespace

// The cosmetic is tested first, so DOG gives IDLE even on EASY, day 1. Otherwise EASY or GHOST
// gives START on day 1 and IDLE from day 2.
ZombieBehaviour::NunState ZombieBehaviour::StartStateFor(int difficultyMode, int day, SpecialBehaviour cosmetic) {
    if (cosmetic == SpecialBehaviour::DOG) return NunState::IDLE;
    const bool gentle = difficultyMode == static_cast<int>(Difficulty::EASY) ||
                        difficultyMode == static_cast<int>(Difficulty::GHOST);
    return gentle && day == 1 ? NunState::START : NunState::IDLE;
}

void ZombieBehaviour::Awake() {
    instance = this;
    ghostMode = VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST);
    controller = gameObject()->GetComponent<CharacterController>();
    UpdateWeapon();
    UpdateRagDollInfo();
    NunsManager::Register(this);
}

void ZombieBehaviour::Start() {
    if (DreamModeManager::IsOn()) {
        gameObject()->SetActive(false);
        return;
    }
    if (ghostMode && AdsManager::instance) AdsManager::instance->OnStartGhostMode();
}

void ZombieBehaviour::OnDestroy() {
    NunsManager::Unregister(this);
    // Another nun's Awake may have taken the slot over since, so it is cleared only while it still
    // points to this one.
    if (instance.get() == this) instance = nullptr;
}

// A re-entry that repeats the newest entry (a chase re-targeted every tick) is not recorded again.
void ZombieBehaviour::Record(NunState from, NunState to, const std::string& reason) {
    if (!stateHistory.empty()) {
        const StateChange& last = stateHistory.back();
        if (from == to && last.from == from && last.to == to && last.reason == reason) return;
    }
    // The oldest entry goes before the new one is added, so the history never grows past 16.
    if (stateHistory.size() == kHistoryLength) stateHistory.erase(stateHistory.begin());
    stateHistory.push_back({from, to, reason, Time::time()});
}

void ZombieBehaviour::SetStatePlain(NunState s, const std::string& reason) {
    // Recorded before the assignment, while state still holds the value she is leaving.
    Record(state, s, reason);
    state = s;
}

void ZombieBehaviour::ResetNun() {
    StopCoroutine("DoingDizzy");
    StopCoroutine("FinishRagDoll");
    lastDoor = nullptr;
    onLadder = false;
    currentLadder = nullptr;
    Hide(recoverNunEffect);
    riverForce = 0.0f;
    // BlockNun overwrites state with NONE, so a nun frozen while DEAD shows it only in
    // beforePlayerDiedState. Testing state alone would leave her lying as a ragdoll.
    if (beforePlayerDiedState == NunState::DEAD || state == NunState::DEAD) RecoverFromRagDollNow();
    sawPlayerHiding = false;
    Hide(gumFeet);
    Hide(gumHead);
    // The particles are stopped while fireBody is still active; hiding it comes after.
    if (fireBody && fireBody->activeSelf())
        if (auto* flames = fireBody->GetComponentInChildren<ParticleSystem>()) flames->Stop(true);
    Hide(fireBody);
    Hide(gumBody);
    currentNoiseDistance = 0.0f;
    Physics::IgnoreLayerCollision(kRagdollLayer, kRagdollBlockedLayer, true);

    const PositionsController* places = PositionsController::instance;
    // Without a PositionsController, or without an available place, start is null and the reset
    // goes on where she stands. With a place at y 2.0 her feet are put at 2.5.
    if (GameObject* start = places ? places->GetRandomAvailableComunPosition() : nullptr) {
        PlaceFeetAt(start->transform().position() + Vector3::up() * kStartLift);
    } else {
        Log::Debug("ZombieBehaviour", "ResetNun: no place to start at; she stays where she is");
    }
    // Counts as a sighting at this moment, so the time since she last saw the player starts at
    // zero for the new day.
    lastTimeSeenPlayer = Time::time();
    if (initialTrapDoor) initialTrapDoor->Reset();
    if (laundrydoor) {
        laundrydoor->startingState = OpenCloseBehaviour::openState::CLOSED_BY_MACHINE_CODE;
        laundrydoor->Reset();
    }

    animState = ZombieAnimation::NONE;
    // Two entries are meant for a new day: the old state to NONE here, then NONE to the start
    // state in ChangeState.
    Record(state, NunState::NONE, "new day");
    // Together with needChange this forgets a move request still waiting for its path, along with
    // the state it would have led to.
    state = nextState = secondaryState = NunState::NONE;
    needChange = false;
    burningRetries = 0;
    // Without a ProgressManager the day counts as 1, so the gentle difficulties then begin with
    // START.
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    const NunState first = StartStateFor(VariablesGlobales::difficultyMode, day, specialBehaviour);
    ChangeState(first, "new day");
    if (specialBehaviour == SpecialBehaviour::DOG) ForceStartCrawl();
    StartSenses();
}

// A smaller reset than ResetNun: she stays where she is, and her door, ladder, flames and
// lastTimeSeenPlayer are left alone. The senses start last, once she is in IDLE, so the first tick
// finds her state settled.
void ZombieBehaviour::RecoverNun() {
    StopCoroutine("DoingDizzy");
    riverForce = 0.0f;
    Hide(gumFeet);
    Hide(gumHead);
    Hide(gumBody);
    animState = ZombieAnimation::NONE;
    if (specialBehaviour == SpecialBehaviour::DOG) ForceStartCrawl();
    secondaryState = NunState::NONE;
    // Leaves the old state without entry actions; the ChangeState below then enters IDLE properly.
    SetStatePlain(NunState::IDLE, "recovered");
    nextState = NunState::NONE;
    Physics::IgnoreLayerCollision(kRagdollLayer, kRagdollBlockedLayer, true);
    currentNoiseDistance = 0.0f;
    ChangeState(NunState::IDLE, "recovered");
    StartSenses();
}

void ZombieBehaviour::BlockNun() {
    // Saved before SetStatePlain replaces it with NONE, because ResetNun needs it to tell whether
    // she was DEAD.
    beforePlayerDiedState = state;
    Hide(recoverNunEffect);
    StopAllCoroutines();
    SetStatePlain(NunState::NONE, "blocked");
    canMove = false;
}

// At most one tick and one fading run: a reset of a nun whose senses still run (a death she did not
// cause leaves them on) starts them over instead of adding a second pair.
void ZombieBehaviour::StartSenses() {
    // This also ends HeardNoiseRoutine, which is not started again here.
    StopSenses();
    currentNoiseDistance = 0.0f;
    StartCoroutine("DoingIA", DoingIA());
    StartCoroutine("NoiseBehaviour", NoiseBehaviour());
}

// Routines are found by the names given to StartCoroutine, so a name changed there must change
// here too.
void ZombieBehaviour::StopSenses() {
    StopCoroutine("DoingIA");
    StopCoroutine("NoiseBehaviour");
    StopCoroutine("HeardNoiseRoutine");
}
