// Controllers' capsules: their measures and pose, and the sweeps and overlap tests their moves are made of.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/CharacterController.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

// Treats a controller as an upright capsule whose centre comes from its transform and whose
// rotation is left out, so turning the character never tilts it. The centre last given to Bullet
// is kept in the body's pos and written together with the pose. SweepController and
// ControllerPenetration take explicit centres, move nothing themselves and hand back a hit or a
// push. Both filter twice: ControllerBlockedBy refuses whole bodies early, then ControllerIgnores
// judges the collider actually touched. SeenAround takes a sorted picture of what could stop the
// capsule within a box, and comparing two such pictures tells whether anything there changed.
Vector3 PhysicsWorld::Impl::ControllerCenter(const CharacterController& cc) const {
    Vector3 p;
    Quaternion q;
    CenterPose(cc, cc.center, p, q);
    return p;
}

// The wider horizontal scale sets the radius, and halfStraight is half the part between the two
// caps, never below 0. With radius 0.5, height 2 and scale (1,1,1) it is (2 - 1) * 0.5 = 0.5; with
// scale (2,1,1) the radius is 1 and the capsule shrinks to a ball. BuildShape uses the same
// formula for the Bullet shape, so the two have to change together.
void PhysicsWorld::Impl::ControllerSize(const CharacterController& cc, float& radius, float& halfStraight) const {
    Vector3 s = AbsScale(cc);
    radius = std::max(cc.radius * std::max(s.x, s.z), kMinExtent);
    halfStraight = std::max(0.0f, cc.height * s.y - 2 * radius) * 0.5f;
}

void PhysicsWorld::Impl::PlaceController(ColliderState& cs, const Vector3& center) {
    if (!cs.body) return;
    cs.body->pos = center;
    SetPose(*cs.body, btTransform(btQuaternion::getIdentity(), ToBt(center)), true);
}

void PhysicsWorld::Impl::SyncController(ColliderState& cs) {
    BodyState* b = cs.body;
    if (!b) return;
    btTransform pose = ColliderPose(cs);
    Vector3 p = FromBt(pose.getOrigin());
    // The comparison is with the centre last written, and pos changes only along with the pose, so
    // a run of tiny moves adds up until it is written instead of being lost.
    if (!Near(p, b->pos)) {
        b->pos = p;
        SetPose(*b, pose, true);
    }
}

namespace {
// A hit that leads to no collider counts as ignored, so it cannot stop the capsule.
bool ControllerIgnores(const ColliderState& self, const ColliderState* other) {
    return !other || PhysicsSettings::CollidersIgnored(PhysicsAccess::Serial(*self.collider),
                                                       PhysicsAccess::Serial(*other->collider));
}
// What a controller's capsule is stopped by: solid colliders its layer collides with, except itself and the
// colliders it was told to pass through. A body every one of whose colliders it passes through (a figure's own
// limbs about it) is never looked at.
bool ControllerBlockedBy(const ColliderState& self, const BodyState* other) {
    // The cheap tests come first and the walk over all colliders last. The layer test below reads
    // self.body, so the controller must already have a body.
    if (!other || other == self.body || other->colliders.empty() || other->kind == BodyKind::Trigger) return false;
    if (PhysicsSettings::LayersIgnored(self.body->layer, other->layer)) return false;
    return std::any_of(other->colliders.begin(), other->colliders.end(),
                       [&](const ColliderState* c) { return !ControllerIgnores(self, c); });
}
}  // namespace

SweepHit PhysicsWorld::Impl::SweepController(ColliderState& cs, const Vector3& from, const Vector3& to) {
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        ColliderState& self;
        btVector3 dir;
        SweepHit hit;
        Sweep(ColliderState& s, const btVector3& d) : self(s), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ControllerBlockedBy(self, BodyOfProxy(proxy));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            // Returning the fraction unchanged is how a hit is turned down; on a tie the hit found
            // first stays.
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            ColliderState* other = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
            // A body gets this far when just one of its colliders blocks, so the collider really
            // hit has to be checked again.
            if (ControllerIgnores(self, other)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Touching a surface while moving away from it, or along it, is no block.
            if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
            // Moving along (1,0,0), a wall normal of (-1,0,0) gives -1 and is kept here, while a
            // floor normal of (0,1,0) gives 0 and was passed over above.
            m_closestHitFraction = r.m_hitFraction;
            hit = SweepHit{true, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n.normalized()), other};
            return r.m_hitFraction;
        }
    };
    btVector3 a = ToBt(from), b = ToBt(to);
    // A move shorter than about 1e-7 has no usable direction to normalise, so it reports no hit.
    if ((b - a).length2() < 1e-14f) return {};
    Sweep cb(cs, (b - a).normalized());
    auto* shape = static_cast<btConvexShape*>(cs.shape.get());
    world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), a), btTransform(btQuaternion::getIdentity(), b),
                          cb);
    return cb.hit;
}

// Finds the one deepest overlap at the given centre and returns the move that undoes it, or zero
// when nothing overlaps. Pushes from several surfaces are not added up.
Vector3 PhysicsWorld::Impl::ControllerPenetration(ColliderState& cs, const Vector3& center) {
    struct Overlap : btCollisionWorld::ContactResultCallback {
        ColliderState& self;
        const btCollisionObject* probe;
        // Starting at 0 drops contacts that are merely near, as their distance is positive. Of
        // -0.02 and -0.05 the second wins.
        float deepest = 0;
        btVector3 push{0, 0, 0};
        Overlap(ColliderState& s, const btCollisionObject* p) : self(s), probe(p) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ControllerBlockedBy(self, BodyOfProxy(proxy));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            float d = cp.getDistance();
            if (d >= deepest) return 0;
            // Bullet may pass the pair in either order, and the child index and the normal's sign
            // both depend on which side the probe is.
            bool probeFirst = w0->getCollisionObject() == probe;
            BodyState* b = BodyOfObject(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
            if (!b || b == self.body) return 0;
            ColliderState* other = b->ColliderAt(b->kind == BodyKind::Rigid ? (probeFirst ? index1 : index0) : -1);
            if (ControllerIgnores(self, other)) return 0;
            deepest = d;
            // Bullet's normal points from B towards A, so it pushes the probe out when the probe
            // is A and is flipped otherwise. The distance is negative here: -0.05 gives a push
            // 0.05 long.
            push = (probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
            return 0;
        }
    };
    btCollisionObject probe;
    probe.setCollisionShape(cs.shape.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlap cb(cs, &probe);
    world.contactTest(&probe, cb);
    return FromBt(cb.push);
}


// Poses and bounds are compared bit by bit, so even 0 against -0 counts as a change.
bool PhysicsWorld::Impl::SeenObject::operator==(const SeenObject& o) const {
    return object == o.object && shape == o.shape && std::memcmp(&pose, &o.pose, sizeof pose) == 0 &&
           std::memcmp(&boundsMin, &o.boundsMin, sizeof boundsMin) == 0 &&
           std::memcmp(&boundsMax, &o.boundsMax, sizeof boundsMax) == 0 && shapeVersion == o.shapeVersion &&
           layer == o.layer && kind == o.kind && colliders == o.colliders;
}

std::vector<PhysicsWorld::Impl::SeenObject> PhysicsWorld::Impl::SeenAround(const ColliderState& self, const Vector3& boxMin,
                                                                         const Vector3& boxMax) {
    struct Gather : btBroadphaseAabbCallback {
        const ColliderState* self;
        std::vector<SeenObject> seen;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const BodyState* b = BodyOfObject(o);
            // What never stops the capsule (triggers, what its layer or its collider passes through, its own
            // figure's limbs moving about it) is left out of the picture: a body that comes to stop it is filed
            // again or changes the world's structure on the way.
            if (b && !ControllerBlockedBy(*self, b)) return true;
            // An object with no BodyState is kept as well, with 0 and -1 standing in for the
            // body's values.
            seen.push_back({o, o->getCollisionShape(), o->getWorldTransform(), proxy->m_aabbMin, proxy->m_aabbMax,
                            b ? b->shapeVersion : 0u, b ? b->layer : -1, b ? static_cast<int>(b->kind) : -1,
                            b ? b->colliders.size() : 0u});
            return true;
        }
    } gather;
    gather.self = &self;
    broadphase.aabbTest(ToBt(boxMin), ToBt(boxMax), gather);
    // Sorted by address, so equal surroundings compare equal whatever order the broadphase visits
    // them in.
    std::sort(gather.seen.begin(), gather.seen.end(),
              [](const SeenObject& a, const SeenObject& b) { return std::less<const void*>()(a.object, b.object); });
    return std::move(gather.seen);
}
