/*
 * Gathers the bodies in a box once at construction, then answers each line cast from that list
 * alone, so a body added later is not tested.
 */
#include "platform/physics/LinecastBatch.h"

#include "platform/physics/detail/PhysicsWorldImpl.h"

LinecastBatch::LinecastBatch(const Vector3& boxMin, const Vector3& boxMax, int layerMask, QueryTriggerInteraction triggers)
    : mask_(layerMask) {
    // UseGlobal is settled here, so changing the global setting later does not alter a batch
    // already made.
    triggers_ = triggers == QueryTriggerInteraction::Collide ||
                (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    if (PhysicsWorld::Impl* w = ActiveImpl()) bodies_ = w->BodiesInBox(boxMin, boxMax, mask_, triggers_);
}

bool LinecastBatch::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit) const {
    const float length = Vector3::Distance(start, end);
    if (bodies_.empty() || length < 1e-6f) return false;
    PhysicsWorld::Impl* w = ActiveImpl();
    QueryHit q;
    if (!w || !w->RayClosestAmong(bodies_, start, end, mask_, triggers_, q)) return false;
    hit = w->ToHit(q, length);
    return true;
}
