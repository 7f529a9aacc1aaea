/*
 * Keeps one static list of nuns and turns each question or order from the rest of the game into a
 * walk over it. Nuns enter through Register and leave through Unregister; entries are weakly
 * trusted, so every walk tests the reference before using it. Distances go through
 * GetDistanceBetween, which makes another floor count as farther away. Thrown-object noises are
 * also kept in a short record beside the list, and Clear empties both.
 */
#include "ai/NunsManager.h"

#include <algorithm>

#include "ai/NunDriverController.h"
#include "ai/NunSenses.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"

namespace {
std::vector<NunsManager::Noise> gNoises;
// The comma expression exists for its side effect: Clear is registered while statics are
// initialised, and the bool merely holds the result.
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
    // Empty references are swept out along with the nun who is leaving.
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
    // Stays false when the list is empty or holds only empty references, so "all" is not true of
    // nobody.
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
        if (n && n->IsInPlayersFOV()) return true;
    return false;
}

bool NunsManager::DontSeeAnyNunIn(float seconds) {
    // A sighting exactly `seconds` ago no longer counts, and with no nuns the answer is true.
    for (auto& n : nuns())
        if (n && Time::time() - n->lastTimeSeenPlayer < seconds) return false;
    return true;
}

void NunsManager::ResetNuns() {
    // The list is walked in place here and in the other loops, so nothing called from them may
    // register or unregister a nun.
    for (auto& n : nuns())
        if (n) n->ResetNun();
}

void NunsManager::BlockAllNuns() {
    for (auto& n : nuns())
        if (n) n->BlockNun();
}

void NunsManager::SetCantAttackAll(bool cant) {
    for (auto& n : nuns())
        if (n) n->cantAttack = cant;
}

namespace {
constexpr float kTooCloseToHear = 0.8f;  // m
constexpr float kAtHisFeet = 1.0f;       // m
constexpr float kBlastReach = 2.0f;      // m

MyController* Child() { return PlayersManager::instance ? PlayersManager::instance->GetChild() : nullptr; }
}  // namespace

void NunsManager::TryExplodeNuns(const Vector3& position) {
    // A nun on another floor is out of reach: more than 1.5 m of height plus the 5 m penalty is
    // always over the 2 m limit.
    for (auto& n : nuns())
        if (n && GetDistanceBetween(n->transform().position(), position) < kBlastReach) n->StartRagDoll(position);
    // The driver nun measures the blast herself.
    if (NunDriverController* driver = NunDriverController::instance.get()) driver->OnExplode(position);
}

void NunsManager::OnDoorUsedByPlayer(OpenCloseBehaviour* door) {
    for (auto& n : nuns())
        if (n) n->OnUsedDoor(door);
}

void NunsManager::AddNoise(const Vector3& position, float loudness) {
    for (auto& n : nuns())
        if (n) n->AddNoise(position, loudness);
}

void NunsManager::OnDidNoiseWithObject(const Vector3& point, float distance) {
    // The oldest entry goes before the new one is added, so the record does not outgrow its limit.
    // A noise is recorded even if no nun hears it.
    if (gNoises.size() == kNoiseRecordLength) gNoises.erase(gNoises.begin());
    gNoises.push_back({point, distance});
    for (auto& n : nuns())
        if (n && GetDistanceBetween(n->transform().position(), point) > kTooCloseToHear) n->AddNoise(point, distance);
}

float NunsManager::GetDistanceBetween(const Vector3& from, const Vector3& to) {
    return NunSenses::FloorAwareDistance(from, to, NunSenses::kNunFloorPenalty);
}

bool NunsManager::AnyNunHasPlayerInFOV() {
    for (auto& n : nuns())
        if (n && n->IsInFOV()) return true;
    return false;
}

// The two distance queries measure from the child, whichever body is driven.
bool NunsManager::IsDistanceToAnyNunBetween(float start, float end) {
    MyController* player = Child();
    if (!player) return false;
    for (auto& n : nuns()) {
        if (!n) continue;
        // A nun 3 m straight above the child counts as 8 m away, so she is not between 2 and 6.
        const float d = GetDistanceBetween(n->transform().position(), player->transform().position());
        if (d > start && d < end) return true;
    }
    return false;
}

bool NunsManager::IsLessDistanceToAnyNun(float distance) {
    MyController* player = Child();
    if (!player) return false;
    for (auto& n : nuns())
        if (n && GetDistanceBetween(n->transform().position(), player->transform().position()) < distance) return true;
    return false;
}

void NunsManager::UpdateNunsSawPlayerHiding() {
    MyController* player = PlayersManager::Current();
    for (auto& n : nuns()) {
        if (!n) continue;
        const bool inSight = n->IsInFOV() && n->canSeePlayer;
        // This uses the body under control, not the child as the distance queries do. Without a
        // player only the sight test can succeed, and a nun who fails both tests has her earlier
        // flag cleared.
        const bool atHisFeet = player && GetDistanceBetween(player->transform().position(), n->transform().position()) < kAtHisFeet;
        if (inSight || atHisFeet) n->OnSawPlayerHidding();
        else n->sawPlayerHiding = false;
    }
}

void NunsManager::SetSawPlayerHidingToFalse() {
    for (auto& n : nuns())
        if (n) n->sawPlayerHiding = false;
}

void NunsManager::SetDistanceToSeePlayer(float distance) {
    for (auto& n : nuns())
        if (n) n->distanceToPlayer = distance;
}

const std::vector<NunsManager::Noise>& NunsManager::noises() { return gNoises; }
