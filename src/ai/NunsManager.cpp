#include "ai/NunsManager.h"

#include <algorithm>

#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace {
std::vector<NunsManager::Noise> gNoises;
const bool gRegistered = (StaticState::Register([] { NunsManager::Clear(); }), true);
}  // namespace

std::vector<Ref<ZombieBehaviour>>& NunsManager::nuns() {
    static std::vector<Ref<ZombieBehaviour>> list;
    return list;
}

void NunsManager::Clear() {
    nuns().clear();
    gNoises.clear();
}

void NunsManager::Register(ZombieBehaviour* nun) { nuns().emplace_back(nun); }

void NunsManager::Unregister(ZombieBehaviour* nun) {
    auto& list = nuns();
    list.erase(std::remove_if(list.begin(), list.end(), [nun](const Ref<ZombieBehaviour>& r) { return !r || r == nun; }),
               list.end());
}

ZombieBehaviour* NunsManager::MainNun() {
    for (auto& n : nuns())
        if (n) return n.get();
    return nullptr;
}

bool NunsManager::IsAnyNunInState(ZombieBehaviour::NunState s) {
    for (auto& n : nuns())
        if (n && n->state == s) return true;
    return false;
}

bool NunsManager::IsAllNunInState(ZombieBehaviour::NunState s) {
    bool any = false;
    for (auto& n : nuns()) {
        if (!n) continue;
        if (n->state != s) return false;
        any = true;
    }
    return any;
}

bool NunsManager::AnyNunCanSeePlayer() {
    for (auto& n : nuns())
        if (n && n->canSeePlayer) return true;
    return false;
}

bool NunsManager::AnyNunIsInPlayersFOV() {
    for (auto& n : nuns())
        if (n && n->inPlayersFov) return true;
    return false;
}

bool NunsManager::DontSeeAnyNunIn(float seconds) {
    for (auto& n : nuns())
        if (n && Time::time() - n->lastTimeSeenPlayer < seconds) return false;
    return true;
}

void NunsManager::SetCantAttackAll(bool cant) {
    for (auto& n : nuns())
        if (n) n->cantAttack = cant;
}

void NunsManager::OnDidNoiseWithObject(const Vector3& point, float distance) { gNoises.push_back({point, distance}); }

const std::vector<NunsManager::Noise>& NunsManager::noises() { return gNoises; }
