// Queries: rays, sphere sweeps and overlaps with layer masks and triggers, surface normals, and the static
// triangles handed to the navigation build.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// A first check per body, made before any shape is tested. Passing it is not enough, because
// AcceptCollider checks the layer and trigger flag of the collider that was hit.
bool AcceptBody(const BodyState* b, int mask, bool triggers) {
    if (!b || b->colliders.empty()) return false;
    if (b->kind == BodyKind::Trigger && !triggers) return false;
    return (b->layerBits & mask) != 0;
}
// A layer is a bit position in the mask: layer 3 is bit 8, so a mask of 9 accepts layers 0 and 3.
// A null collider is refused.
bool AcceptCollider(const ColliderState* cs, int mask, bool triggers) {
    return cs && (mask & (1 << cs->layer)) && (triggers || !cs->key.isTrigger);
}
// Gives null for bodies that are not rigid, and also when the life token shows that the component
// has been destroyed.
Rigidbody* BodyRigidbody(const ColliderState* cs) {
    if (!cs->body || cs->body->kind != BodyKind::Rigid || !cs->body->rbLife->alive) return nullptr;
    return cs->body->rigidbody;
}

struct RayFilter {
    int mask;
    bool triggers;
    bool Needs(btBroadphaseProxy* proxy) const { return AcceptBody(BodyOfProxy(proxy), mask, triggers); }
};

// Keeps the nearest accepted hit. The best fraction lives in the callback itself, so
// RayClosestAmong can pass one instance from object to object and still end up with the nearest.
// The point is left for the caller to fill in.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    RayFilter f;
    QueryHit hit;
    // Triangles struck from behind are skipped, so a ray starting inside a mesh does not hit its
    // walls from within.
    explicit ClosestRay(RayFilter filter) : f(filter) { m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return f.Needs(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderState* cs = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!AcceptCollider(cs, f.mask, f.triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.collider = cs;
        hit.fraction = r.m_hitFraction;
        hit.normal = FromBt(n.normalized());
        return r.m_hitFraction;
    }
};

// Keeps one hit for each collider, the nearest, since a ray can cross many triangles of one mesh:
// fractions 0.6, 0.2 and 0.4 leave 0.2. The closest fraction is never lowered, so the ray keeps
// its full length.
struct AllRays : btCollisionWorld::RayResultCallback {
    RayFilter f;
    std::map<ColliderState*, QueryHit> hits;
    explicit AllRays(RayFilter filter) : f(filter) { m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return f.Needs(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderState* cs = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!AcceptCollider(cs, f.mask, f.triggers)) return m_closestHitFraction;
        auto it = hits.find(cs);
        if (it != hits.end() && it->second.fraction <= r.m_hitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits[cs] = QueryHit{cs, r.m_hitFraction, {}, FromBt(n.normalized())};
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit counts
    }
};

// Stops at the first hit that counts: a zero fraction ends the ray's traversal.
struct AnyRay : btCollisionWorld::RayResultCallback {
    RayFilter f;
    // Held by reference, so the caller's function has to outlive the ray test.
    const std::function<bool(const Collider&)>& counts;
    AnyRay(RayFilter filter, const std::function<bool(const Collider&)>& c) : f(filter), counts(c) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    // Once a hit has counted, the remaining bodies are refused here without testing their shapes.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_closestHitFraction > 0 && f.Needs(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        ColliderState* cs = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // The caller's function is asked last, only about colliders that already passed the mask
        // and trigger tests.
        if (!AcceptCollider(cs, f.mask, f.triggers) || !cs->collider || !counts(*cs->collider)) return m_closestHitFraction;
        // RayAny reads its answer from this pointer, so it is set only for a hit that counts.
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = 0;
        return 0;
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    RayFilter f;
    QueryHit hit;
    explicit ClosestSweep(RayFilter filter) : f(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return f.Needs(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderState* cs = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        // A sphere that starts overlapping a collider does not report it.
        if (!AcceptCollider(cs, f.mask, f.triggers) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.collider = cs;
        hit.fraction = r.m_hitFraction;
        // Despite its name, this is a world-space point for Bullet's convex sweeps, so it is not
        // transformed.
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = FromBt(n.normalized());
        return r.m_hitFraction;
    }
};
}  // namespace

// Pending changes are brought into the world before the ray is cast. The point is worked out from
// the fraction: from (0,0,0) to (0,0,10), a fraction of 0.25 gives (0,0,2.5). On a miss out keeps
// its old value.
bool PhysicsWorld::Impl::RayClosest(const Vector3& from, const Vector3& to, int mask, bool triggers, QueryHit& out) {
    SyncIfDirty();
    ClosestRay cb({mask, triggers});
    world.rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hit.collider) return false;
    out = cb.hit;
    out.point = Vector3::LerpUnclamped(from, to, out.fraction);
    return true;
}

// Tells whether at least one accepted collider along the ray satisfies counts. The function is
// called in the order Bullet visits the shapes, not by distance, so the collider that ends the
// search need not be the nearest.
bool PhysicsWorld::Impl::RayAny(const Vector3& from, const Vector3& to, int mask, bool triggers,
                                const std::function<bool(const Collider&)>& counts) {
    SyncIfDirty();
    AnyRay cb({mask, triggers}, counts);
    world.rayTest(ToBt(from), ToBt(to), cb);
    return cb.m_collisionObject != nullptr;
}

std::vector<QueryHit> PhysicsWorld::Impl::RayAll(const Vector3& from, const Vector3& to, int mask, bool triggers) {
    SyncIfDirty();
    AllRays cb({mask, triggers});
    world.rayTest(ToBt(from), ToBt(to), cb);
    std::vector<QueryHit> out;
    for (auto& [cs, h] : cb.hits) {
        QueryHit q = h;
        q.point = Vector3::LerpUnclamped(from, to, q.fraction);
        out.push_back(q);
    }
    // The map is ordered by address, which can differ between runs. Sorting by distance, then by
    // collider id on a tie, gives a repeatable order.
    std::sort(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    return out;
}

// Unlike the ray queries, the point returned is where the sphere touches the surface, not its
// centre; the centre at that moment lies at the hit fraction between from and to. A radius below
// kMinExtent, zero included, is raised to it, and out is untouched on a miss.
bool PhysicsWorld::Impl::SphereSweep(const Vector3& from, const Vector3& to, float radius, int mask, bool triggers,
                                     QueryHit& out) {
    SyncIfDirty();
    btSphereShape sphere(std::max(radius, kMinExtent));
    ClosestSweep cb({mask, triggers});
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    world.convexSweepTest(&sphere, a, b, cb);
    if (!cb.hit.collider) return false;
    out = cb.hit;
    return true;
}

std::vector<ColliderState*> PhysicsWorld::Impl::OverlapSphere(const Vector3& at, float radius, int mask, bool triggers) {
    SyncIfDirty();
    struct Overlaps : btCollisionWorld::ContactResultCallback {
        RayFilter f;
        const btCollisionObject* probe;
        std::vector<ColliderState*> found;
        Overlaps(RayFilter filter, const btCollisionObject* p) : f(filter), probe(p) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return f.Needs(proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet can also report pairs that are close but apart; only touching or overlapping
            // ones count.
            if (cp.getDistance() > 0) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            BodyState* b = BodyOfObject(other);
            if (!b) return 0;
            // Only a rigid body's collider is looked up by child index, read from the side
            // opposite the probe; the other kinds pass -1.
            ColliderState* cs = b->ColliderAt(b->kind == BodyKind::Rigid ? (probeFirst ? index1 : index0) : -1);
            // One collider can give several contact points, so it is added only the first time.
            if (AcceptCollider(cs, f.mask, f.triggers) && std::find(found.begin(), found.end(), cs) == found.end())
                found.push_back(cs);
            return 0;
        }
    };
    btSphereShape sphere(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    Overlaps cb({mask, triggers}, &probe);
    world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    return cb.found;
}

// Compares bounding boxes only, so a body returned may not touch the box itself. Layers and
// triggers are checked per body, which leaves the collider check to whoever uses the list, as
// RayClosestAmong does.
std::vector<BodyState*> PhysicsWorld::Impl::BodiesInBox(const Vector3& boxMin, const Vector3& boxMax, int mask,
                                                       bool triggers) {
    SyncIfDirty();
    struct Collect : btBroadphaseAabbCallback {
        RayFilter f;
        std::vector<BodyState*> found;
        explicit Collect(RayFilter filter) : f(filter) {}
        bool process(const btBroadphaseProxy* proxy) override {
            BodyState* b = BodyOfProxy(proxy);
            if (b && b->inWorld && AcceptBody(b, f.mask, f.triggers)) found.push_back(b);
            return true;
        }
    };
    Collect cb({mask, triggers});
    broadphase.aabbTest(ToBt(boxMin), ToBt(boxMax), cb);
    return cb.found;
}

// Casts the ray at the given bodies alone and does not sync first, so the list must still be
// valid. Bullet's single-object test does not ask needsCollision, so the mask and triggers are
// applied to each hit instead.
bool PhysicsWorld::Impl::RayClosestAmong(const std::vector<BodyState*>& bodies, const Vector3& from, const Vector3& to,
                                         int mask, bool triggers, QueryHit& out) {
    ClosestRay cb({mask, triggers});
    const btVector3 a = ToBt(from), b = ToBt(to);
    const btTransform fromPose(btQuaternion::getIdentity(), a), toPose(btQuaternion::getIdentity(), b);
    for (BodyState* body : bodies) {
        btCollisionObject* o = body->object.get();
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        // Passed as the furthest fraction of interest: with a hit at 0.3, a box entered at 0.5 is
        // skipped. It has to be a copy, because btRayAabb overwrites it.
        btScalar along = cb.m_closestHitFraction;
        btVector3 normal;
        if (proxy && !btRayAabb(a, b, proxy->m_aabbMin, proxy->m_aabbMax, along, normal)) continue;
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
    if (!cb.hit.collider) return false;
    out = cb.hit;
    out.point = Vector3::LerpUnclamped(from, to, out.fraction);
    return true;
}

// The length must be that of the ray or sweep which gave the fraction: 0.25 of 10 is a distance of
// 2.5. The transform is the rigidbody's if there is one, otherwise the collider's own.
RaycastHit PhysicsWorld::Impl::ToHit(const QueryHit& h, float length) const {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.fraction * length;
    r.collider = h.collider->collider;
    r.rigidbody = BodyRigidbody(h.collider);
    r.transform = r.rigidbody ? &r.rigidbody->transform() : &r.collider->transform();
    return r;
}


// Only boxes and meshes on static bodies are added; spheres and capsules contribute nothing. New
// geometry is appended to what out already holds.
void PhysicsWorld::Impl::CollectStaticTriangles(TriangleMesh& out, int layerMask) const {
    for (auto& cs : colliders) {
        if (!cs->body || cs->body->kind != BodyKind::Static || !(layerMask & (1 << cs->layer))) continue;
        const Collider& c = *cs->collider;
        if (cs->key.type == ShapeType::Box) {
            Vector3 p;
            Quaternion q;
            CenterPose(c, cs->key.center, p, q);
            Vector3 size = Vector3::Scale(cs->key.size, cs->key.scale);
            // Sizes are made positive because a collider's size may have been set negative.
            out.AddBox(p, {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, q);
        } else if (cs->key.type == ShapeType::Mesh && cs->mesh) {
            const Transform& t = c.transform();
            // Mesh indices start at 0, so they are shifted past the vertices already present: with
            // 8 there, index 2 becomes 10.
            int base = static_cast<int>(out.vertices.size());
            for (const Vector3& v : cs->mesh->vertices) out.vertices.push_back(t.TransformPoint(v));
            for (int i : cs->mesh->indices) out.indices.push_back(base + i);
        }
    }
}

// Casts a ray at the hit body alone to read the normal of the surface it meets, which can differ
// from a sweep's contact normal at an edge. The whole body is tested, with no mask or trigger
// filter, and the fallback is returned when there is no body or the ray misses.
Vector3 PhysicsWorld::Impl::SurfaceNormal(const ColliderState& hit, const Vector3& from, const Vector3& to,
                                          const Vector3& fallback) {
    if (!hit.body) return fallback;
    btCollisionObject* o = hit.body->object.get();
    btVector3 a = ToBt(from), b = ToBt(to);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), a), btTransform(btQuaternion::getIdentity(), b), o,
                                    o->getCollisionShape(), o->getWorldTransform(), cb);
    return cb.hasHit() ? FromBt(cb.m_hitNormalWorld.normalized()) : fallback;
}
