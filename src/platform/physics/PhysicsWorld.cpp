// The world itself: making and taking down Bullet's objects, which bodies may pair, and the fixed step
// (transforms in, simulation, fast bodies clamped, dynamic poses out, then the contacts' messages).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/CharacterController.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Bullet's narrow phase, run inside each step for every broadphase pair. Trigger pairs are skipped: a contact
// manifold keeps a point that the shapes went through along its normal (its depth only grows, so it is never
// dropped) for as long as the broadphase keeps the pair, and the broadphase drops far pairs only a few per step;
// the contacts test their overlap themselves. A compound's contacts between colliders the game has told to
// ignore each other are removed before the solver sees them (the broadphase filter only decides whole bodies).
bool AsleepOnStaticAsBefore(const BodyState& a, const BodyState& b) {
    auto asleep = [](const BodyState& x) {
        return x.kind == BodyKind::Rigid && x.object->getActivationState() == ISLAND_SLEEPING;
    };
    if (!a.narrowSame || !b.narrowSame) return false;
    return (a.kind == BodyKind::Static && asleep(b)) || (b.kind == BodyKind::Static && asleep(a));
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    BodyState* a = BodyOfProxy(pair.m_pProxy0);
    BodyState* b = BodyOfProxy(pair.m_pProxy1);
    if (!a || !b || a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) return;
    // A body asleep on a static collider, neither moved nor changed since the last step: the pair's test would
    // find again the contact points it holds.
    if (pair.m_algorithm && AsleepOnStaticAsBefore(*a, *b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm || (a->colliders.size() < 2 && b->colliders.size() < 2)) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        btPersistentManifold* m = manifolds[i];
        BodyState* b0 = BodyOfObject(m->getBody0());
        BodyState* b1 = BodyOfObject(m->getBody1());
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderState* c0 = b0->ColliderAt(p.m_index0);
            ColliderState* c1 = b1->ColliderAt(p.m_index1);
            if (c0 && c1 && Ignored(c0, c1)) m->removeContactPoint(j);
        }
    }
}
}  // namespace

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene), impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::SyncTransforms() { impl_->Sync(false); }
void PhysicsWorld::CollectStaticTriangles(TriangleMesh& out, int layerMask) const {
    impl_->CollectStaticTriangles(out, layerMask);
}
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

// ---- Impl: construction ----

PhysicsWorld::Impl::Impl(Scene* s)
    : scene(s),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config),
      gravity(PhysicsSettings::Gravity()) {
    filter.impl = this;
    // A convex body against another convex shape, or against one triangle of a mesh, gets several contact
    // points at once: with a single one, a small box lying on a large triangle of the level's merged mesh
    // rocked on it and sank through.
    config.setConvexConvexMultipointIterations();
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(NearCallback);
    world.setGravity(ToBt(gravity));
}

PhysicsWorld::Impl::~Impl() {
    // The scene is going: unhook every component quietly, then take Bullet's objects down in order
    // (constraints, then bodies, then shapes).
    for (auto& js : joints) {
        if (js->life->alive) PhysicsAccess::State(*js->joint) = nullptr;
        DestroyConstraint(*js);
    }
    for (auto& cs : colliders)
        if (cs->life->alive) PhysicsAccess::State(*cs->collider) = nullptr;
    for (auto& b : bodies) {
        if (b->kind == BodyKind::Rigid && b->rbLife && b->rbLife->alive) PhysicsAccess::State(*b->rigidbody) = nullptr;
        RemoveFromBullet(*b);
    }
    contacts.Clear();
    world.getPairCache()->setOverlapFilterCallback(nullptr);
    bodies.clear();
    colliders.clear();
    joints.clear();
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = BodyOfProxy(p0);
    auto* b = BodyOfProxy(p1);
    return a && b && impl->ShouldPair(*a, *b);
}

bool PhysicsWorld::Impl::ShouldPair(const BodyState& a, const BodyState& b) const {
    if (&a == &b || a.colliders.empty() || b.colliders.empty()) return false;
    if (PhysicsSettings::LayersIgnored(a.layer, b.layer)) return false;
    bool trigger = a.kind == BodyKind::Trigger || b.kind == BodyKind::Trigger;
    if (trigger) {
        if (!a.moving() && !b.moving()) return false;
        // A body's own trigger does not report the body.
        if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    } else {
        if (!a.dynamic() && !b.dynamic()) return false;
    }
    for (ColliderState* ca : a.colliders)
        for (ColliderState* cb : b.colliders)
            if (!Ignored(ca, cb)) return true;
    return false;
}

// ---- Impl: step ----

void PhysicsWorld::Impl::Step(float dt) {
    Sync(true);
    for (auto& b : bodies) {
        const btTransform& pose = b->object->getWorldTransform();
        b->narrowSame = b->narrowSeen && b->narrowVersion == b->shapeVersion &&
                        std::memcmp(&pose, &b->narrowPose, sizeof pose) == 0;
        b->narrowPose = pose;
        b->narrowVersion = b->shapeVersion;
        b->narrowSeen = true;
        if (b->kind == BodyKind::Rigid) {
            b->preStepVelocity = FromBt(b->rigid()->getLinearVelocity());
            b->preStepOrigin = FromBt(b->rigid()->getWorldTransform().getOrigin());
            b->preStepRotation = FromBt(b->rigid()->getWorldTransform().getRotation());
        } else if (b->kind == BodyKind::Controller) {
            b->preStepVelocity = static_cast<CharacterController*>(b->colliders.front()->collider)->velocity();
        }
    }
    LimitSpins();
    world.stepSimulation(dt, 0, dt);
    LimitSpins();
    ClampFastBodies();
    WriteBack();
    contacts.Collect();
}

void PhysicsWorld::Impl::LimitSpins() {
    for (auto& b : bodies) {
        if (!b->dynamic() || !b->rbLife->alive) continue;
        const float most = b->rigidbody->maxAngularVelocity;
        btRigidBody* rb = b->rigid();
        const btVector3 w = rb->getAngularVelocity();
        if (w.length2() > most * most) rb->setAngularVelocity(w * (most / w.length()));
    }
}

void PhysicsWorld::Impl::ClampFastBodies() {
    constexpr float kLeastFollowed = 0.0005f;  // m a step, under which a slow body is taken as still
    constexpr float kAboveTheSurface = 0.002f;  // m, where a slow body's middle is stopped
    // What the body's sweep or ray may stop at: another solid body it pairs with.
    struct Solid {
        const Impl& impl;
        const BodyState& self;
        bool operator()(const btBroadphaseProxy* proxy) const {
            const BodyState* other = BodyOfProxy(proxy);
            return other && other != &self && other->kind != BodyKind::Trigger && impl.ShouldPair(self, *other);
        }
    };
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        Solid solid;
        btVector3 dir;
        float hit = 1.0f;
        Sweep(const Solid& s, const btVector3& d) : solid(s), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return solid(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.dot(dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = hit = r.m_hitFraction;
            return r.m_hitFraction;
        }
    };
    struct Ray : btCollisionWorld::RayResultCallback {
        Solid solid;
        btVector3 dir;
        btVector3 normal{0, 0, 0};
        // A mesh's triangle met from behind keeps its own normal (Bullet turns it towards the ray by default),
        // so that a point coming back up out of a floor is not taken for one going into it.
        Ray(const Solid& s, const btVector3& d) : solid(s), dir(d) { m_flags |= btTriangleRaycastCallback::kF_KeepUnflippedNormal; }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return solid(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Only a surface met from its front: the back of a floor is where a body sunk in comes out.
            if (n.dot(dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = n;
            return r.m_hitFraction;
        }
    };
    // A long body's ends (a stick's) turn through a floor in a step while its middle barely moves: a point
    // at each end, as deep inside the body as the middle's sphere, that crossed a surface is put back just
    // above it, the body with it, and the body loses its speed into the surface and half its spin.
    auto clampEnds = [&](BodyState& b, const btVector3& mn, const btVector3& mx, btTransform& t) {
        const btVector3 e = (mx - mn) * 0.5f, c = (mx + mn) * 0.5f;
        const int longest = e.maxAxis();
        const float thin = std::min({e.x(), e.y(), e.z()});
        if (e[longest] < 2.0f * thin) return false;
        btVector3 axis(0, 0, 0);
        axis[longest] = e[longest] - thin;
        const btTransform before(ToBt(b.preStepRotation), ToBt(b.preStepOrigin));
        bool clamped = false;
        for (const float side : {-1.0f, 1.0f}) {
            const btVector3 from = before * (c + axis * side), to = t * (c + axis * side);
            if ((to - from).length() < kLeastFollowed) continue;
            Ray ray(Solid{*this, b}, (to - from).normalized());
            world.rayTest(from, to, ray);
            if (!ray.hasHit()) continue;
            const btScalar depth = (from - to).dot(ray.normal) * (1.0f - ray.m_closestHitFraction);
            t.setOrigin(t.getOrigin() + ray.normal * (std::max<btScalar>(depth, 0) + kAboveTheSurface));
            btRigidBody* rb = b.rigid();
            const btVector3 v = rb->getLinearVelocity();
            const btScalar inwards = v.dot(ray.normal);
            if (inwards < 0) rb->setLinearVelocity(v - ray.normal * inwards);
            rb->setAngularVelocity(rb->getAngularVelocity() * 0.5f);
            clamped = true;
        }
        return clamped;
    };
    for (auto& b : bodies) {
        if (!b->dynamic() || b->ccd == CollisionDetectionMode::Discrete) continue;
        btRigidBody* rb = b->rigid();
        btVector3 from = ToBt(b->preStepOrigin), to = rb->getWorldTransform().getOrigin();
        btVector3 mn, mx;
        rb->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = (mx - mn) * 0.5f;
        // A sphere inside the body, about the middle of its shape (which need not be the body's origin: a
        // stick stands on its foot): when even it would have passed something, the body went through it.
        float radius = std::max(0.01f, 0.9f * std::min({e.x(), e.y(), e.z()}));
        btVector3 motion = to - from;
        const btVector3 middle = rb->getWorldTransform().getBasis() * ((mn + mx) * 0.5f);
        btTransform t = rb->getWorldTransform();
        bool clamped = false;
        if (motion.length() < radius) {
            // A slow body is held by its contacts, and its middle never goes through a surface while they hold.
            // A thin thing spinning on a floor can lose them and sink through it a little at a step: its
            // middle crossing the floor is stopped just above it, and it loses its speed into the floor.
            Ray ray(Solid{*this, *b}, motion.length() >= kLeastFollowed ? motion.normalized() : btVector3(0, -1, 0));
            if (motion.length() >= kLeastFollowed) world.rayTest(from + middle, to + middle, ray);
            if (ray.hasHit()) {
                const btVector3 v = rb->getLinearVelocity();
                const btScalar inwards = v.dot(ray.normal);
                if (inwards < 0) rb->setLinearVelocity(v - ray.normal * inwards);
                t.setOrigin(from + motion * ray.m_closestHitFraction + ray.normal * kAboveTheSurface);
                clamped = true;
            }
        } else {
            btSphereShape probe(radius);
            Sweep cb(Solid{*this, *b}, motion.normalized());
            world.convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from + middle),
                                  btTransform(btQuaternion::getIdentity(), to + middle), cb);
            // Stopped where the probe touched; the next step's contact takes the velocity away.
            if (cb.hit < 1.0f) {
                t.setOrigin(from + motion * cb.hit);
                clamped = true;
            }
        }
        if (clampEnds(*b, mn, mx, t)) clamped = true;
        if (!clamped) continue;
        rb->setWorldTransform(t);
        rb->setInterpolationWorldTransform(t);
        world.updateSingleAabb(rb);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // Parents first, so a child bone's world pose is not undone by its parent moving after it.
    std::vector<std::pair<int, BodyState*>> moving;
    for (auto& b : bodies)
        if (b->dynamic() && b->rbLife->alive) moving.emplace_back(Depth(b->rigidbody->transform()), b.get());
    std::stable_sort(moving.begin(), moving.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : moving) {
        Rigidbody& rb = *b->rigidbody;
        const btTransform& t = b->rigid()->getWorldTransform();
        Transform& tr = rb.transform();
        tr.SetPosition(FromBt(t.getOrigin()));
        tr.SetRotation(FromBt(t.getRotation()).normalized());
        b->pos = tr.position();
        b->rot = tr.rotation();
        rb.velocity = b->velocity = FromBt(b->rigid()->getLinearVelocity());
        rb.angularVelocity = b->angularVelocity = FromBt(b->rigid()->getAngularVelocity());
    }
}
