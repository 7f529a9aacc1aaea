/*
 * Answers ray, sphere and overlap queries against the active physics world, and keeps the run-wide
 * settings: gravity, the trigger default and the ignored layers and collider pairs. A query turns
 * its arguments into a segment or sphere, asks the world's Impl, and converts what comes back into
 * public hits; with no active world it finds nothing. The filters live in one Settings object
 * outside any world, read through PhysicsSettings, so a change to them must also refresh the
 * worlds or colliders concerned.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// The multiplication keeps neighbouring pairs apart: a plain xor would give 1 for both (2,3) and
// (4,5).
struct PairHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
        return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
};
struct Settings {
    uint32_t ignoredLayers[32] = {};  // bit b of row a: layers a and b pass through each other
    // Asked of every candidate of every controller's sweep and of every contact: hashed, not a tree.
    std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> ignoredPairs;
    // By collider serial: whether it may be in one of those pairs (set on ignoring, cleared when the collider
    // goes). Most colliders are in none, and telling so needs no hashing.
    std::vector<bool> mayIgnore;
    Vector3 gravity{0, -9.81f, 0};
    bool hitTriggers = false;
};
// Built on first use, so the registration below and other static initialisers can reach it in any
// order.
Settings& settings() {
    static Settings s;
    return s;
}
// One assignment puts back the defaults, so a field added to Settings is reset along with the
// rest.
const bool kRegistered = StaticState::Register([] { settings() = Settings{}; });

// Smaller serial first, so (7,3) and (3,7) are the same key. IgnoreCollision also relies on the
// second being the larger.
std::pair<uint64_t, uint64_t> Ordered(uint64_t a, uint64_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }


bool WantsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && settings().hitTriggers);
}

// The ray's far end, or false when the direction has no length.
bool RayEnd(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& end, float& length) {
    // A normalised direction has length 1 or 0, which 0.5 tells apart; the negated comparison also
    // turns away a NaN distance.
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() < 0.5f || !(maxDistance > 0)) return false;
    // The cap keeps the end point finite when the distance is infinite. Callers pass this capped
    // length on to ToHit, so it must match the segment swept.
    length = std::min(maxDistance, 1e5f);
    end = origin + d * length;
    return true;
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }

void RefreshAllWorlds(int a, int b) {
    if (PhysicsSystem* sys = PhysicsSystem::Instance())
        for (Scene* s : Engine::Instance()->scenes().LoadedScenes())
            if (PhysicsWorld* w = sys->WorldFor(s, false)) w->impl().RefreshLayers(a, b);
}
}  // namespace

PhysicsWorld::Impl* ActiveImpl() {
    PhysicsSystem* sys = PhysicsSystem::Instance();
    PhysicsWorld* w = sys ? sys->activeWorld() : nullptr;
    return w ? &w->impl() : nullptr;
}

// ---- run-wide settings ----

bool PhysicsSettings::LayersIgnored(int a, int b) {
    // A layer out of range is ignored by none, and the check keeps the index and the shift below
    // within 32.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (settings().ignoredLayers[a] >> b) & 1u;
}
bool PhysicsSettings::CollidersIgnored(uint64_t a, uint64_t b) {
    const Settings& s = settings();
    const auto may = [&](uint64_t serial) { return serial < s.mayIgnore.size() && s.mayIgnore[serial]; };
    // The flags only rule pairs out: one may stay set after its last pair is gone, so the set has
    // the final word. A serial beyond the vector's end counts as unset.
    return may(a) && may(b) && s.ignoredPairs.count(Ordered(a, b));
}
void PhysicsSettings::ForgetCollider(uint64_t serial) {
    Settings& s = settings();
    // A collider that was never in an ignored pair leaves here, without the scan over all pairs
    // below. Its partners keep their flags, which costs them no more than a hash lookup.
    if (serial >= s.mayIgnore.size() || !s.mayIgnore[serial]) return;
    s.mayIgnore[serial] = false;
    std::erase_if(s.ignoredPairs, [serial](auto& p) { return p.first == serial || p.second == serial; });
}
Vector3 PhysicsSettings::Gravity() { return settings().gravity; }
bool PhysicsSettings::HitTriggers() { return settings().hitTriggers; }

// ---- queries ----

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto* w = ActiveImpl();
    Vector3 end;
    float length;
    if (!w || !RayEnd(origin, direction, maxDistance, end, length)) return false;
    QueryHit q;
    // On a miss `hit` is left as the caller passed it.
    if (!w->RayClosest(origin, end, layerMask, WantsTriggers(triggers), q)) return false;
    hit = w->ToHit(q, length);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    auto* w = ActiveImpl();
    Vector3 end;
    float length;
    if (!w || !RayEnd(origin, direction, maxDistance, end, length)) return out;
    // Hits keep the order RayAll gives them; nothing here sorts them by distance.
    for (const QueryHit& q : w->RayAll(origin, end, layerMask, WantsTriggers(triggers))) out.push_back(w->ToHit(q, length));
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto* w = ActiveImpl();
    Vector3 end;
    float length;
    if (!w || !RayEnd(origin, direction, maxDistance, end, length)) return false;
    QueryHit q;
    if (!w->SphereSweep(origin, end, radius, layerMask, WantsTriggers(triggers), q)) return false;
    hit = w->ToHit(q, length);
    return true;
}

bool Physics::LinecastAny(const Vector3& start, const Vector3& end, const std::function<bool(const Collider&)>& counts,
                          int layerMask, QueryTriggerInteraction triggers) {
    auto* w = ActiveImpl();
    // The squared form of Linecast's shortest length, 1e-6. This goes straight to the world, so
    // RayEnd's length cap does not apply.
    if (!w || (end - start).sqrMagnitude() < 1e-12f) return false;
    return w->RayAny(start, end, layerMask, WantsTriggers(triggers), counts);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    float length = Vector3::Distance(start, end);
    if (length < 1e-6f) return false;
    // Raycast normalises the direction, so the segment's length has to go along as the maximum
    // distance.
    return Raycast(start, end - start, hit, length, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    auto* w = ActiveImpl();
    // Written this way round to refuse NaN along with negative radii; a radius of zero is let
    // through.
    if (!w || !(radius >= 0)) return out;
    for (ColliderState* cs : w->OverlapSphere(position, radius, layerMask, WantsTriggers(triggers)))
        out.push_back(cs->collider);
    return out;
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider* collider) {
    return collider ? collider->ClosestPoint(point) : point;
}

// ---- filters ----

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Debug("Physics", "IgnoreLayerCollision: layers are 0 to 31");
        return;
    }
    auto& rows = settings().ignoredLayers;
    bool was = (rows[a] >> b) & 1u;
    // Nothing changed, so the worlds are spared a refresh.
    if (was == ignore) return;
    if (ignore) {
        // Both rows are written because LayersIgnored reads only the first layer's: ignoring 2 and
        // 5 sets bit 5 of row 2 and bit 2 of row 5. With a equal to b, a layer ignores itself.
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
    // Bullet keeps pairs it has already found; make it look again under the new matrix.
    RefreshAllWorlds(a, b);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsSettings::LayersIgnored(a, b); }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) {
        Log::Debug("Physics", "IgnoreCollision needs two different colliders");
        return;
    }
    auto key = Ordered(PhysicsAccess::Serial(*a), PhysicsAccess::Serial(*b));
    auto& pairs = settings().ignoredPairs;
    if (ignore == (pairs.count(key) > 0)) return;
    if (ignore) {
        pairs.insert(key);
        auto& may = settings().mayIgnore;
        // key.second is the larger serial, so this makes room for both: serials 3 and 7 need a
        // size of 8.
        if (may.size() <= key.second) may.resize(key.second + 1);
        may[key.first] = may[key.second] = true;
    } else {
        // The mayIgnore flags stay set, since either collider may still be in another pair.
        pairs.erase(key);
    }
    // Only colliders registered in a world have a state to refresh; for others the stored pair is
    // enough.
    for (Collider* c : {a, b})
        if (ColliderState* cs = PhysicsAccess::State(*c)) cs->world->RefreshCollider(c);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && PhysicsSettings::CollidersIgnored(PhysicsAccess::Serial(*a), PhysicsAccess::Serial(*b));
}

// ---- settings ----

Vector3 Physics::gravity() { return settings().gravity; }
void Physics::SetGravity(const Vector3& g) { settings().gravity = g; }
bool Physics::queriesHitTriggers() { return settings().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { settings().hitTriggers = on; }

void Physics::SyncTransforms() {
    if (auto* w = ActiveImpl()) w->Sync(false);
}

void Physics::CollectStaticTriangles(TriangleMesh& out, int layerMask) {
    // Without an active world, `out` is left untouched.
    if (auto* w = ActiveImpl()) w->CollectStaticTriangles(out, layerMask);
}
