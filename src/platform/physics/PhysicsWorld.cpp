#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
constexpr int kGroup = 1;
constexpr int kMask = -1;
// A new pair starts touching when its closest points overlap; it stays in contact until its shapes are more than
// kKeepDistance apart, so a body resting on a boundary does not flicker in and out.
constexpr float kTouchDistance = 0.0f;
constexpr float kKeepDistance = 0.02f;
constexpr float kMinExtent = 1e-4f;
constexpr size_t kMaxContactsPerPair = 8;

BodyState* BodyOfObject(const btCollisionObject* o) { return o ? static_cast<BodyState*>(o->getUserPointer()) : nullptr; }

bool Near(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-12f; }
bool Near(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 0.9999999f; }

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Rigid-body pose of a transform (scale is carried by the shapes).
btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

int LayerOf(const Component& c) { return std::clamp(c.gameObject()->layer, 0, 31); }

bool Ignored(const ColliderState* a, const ColliderState* b) {
    return PhysicsSettings::CollidersIgnored(PhysicsAccess::Serial(*a->collider), PhysicsAccess::Serial(*b->collider));
}

// Bullet's narrow phase, run inside each step for every broadphase pair. Trigger pairs are skipped: a contact
// manifold keeps a point that the shapes went through along its normal (its depth only grows, so it is never
// dropped) for as long as the broadphase keeps the pair, and the broadphase drops far pairs only a few per step;
// CollectContacts tests their overlap itself. A compound's contacts between colliders the game has told to
// ignore each other are removed before the solver sees them (the broadphase filter only decides whole bodies).
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    BodyState* a = BodyOfObject(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    BodyState* b = BodyOfObject(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!a || !b || a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) return;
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

// ---- small shared helpers ----

Vector3 AbsScale(const Collider& c) {
    Vector3 s = c.transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void CenterPose(const Collider& c, const Vector3& center, Vector3& pos, Quaternion& rot) {
    const Transform& t = c.transform();
    rot = t.rotation();
    pos = t.position() + rot * Vector3::Scale(center, t.lossyScale());
}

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
    pairs.clear();
    world.getPairCache()->setOverlapFilterCallback(nullptr);
    bodies.clear();
    colliders.clear();
    joints.clear();
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = BodyOfObject(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = BodyOfObject(static_cast<btCollisionObject*>(p1->m_clientObject));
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
            if (!PhysicsSettings::CollidersIgnored(PhysicsAccess::Serial(*ca->collider),
                                                   PhysicsAccess::Serial(*cb->collider)))
                return true;
    return false;
}

// ---- Impl: shapes ----

ShapeKey PhysicsWorld::Impl::KeyOf(const Collider& c) const {
    ShapeKey k;
    k.scale = AbsScale(c);
    k.isTrigger = c.isTrigger;
    if (auto* cc = dynamic_cast<const CharacterController*>(&c)) {
        k.type = ShapeType::Controller;
        k.center = cc->center;
        k.radius = cc->radius;
        k.height = cc->height;
        k.isTrigger = false;
    } else if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        k.type = ShapeType::Box;
        k.center = box->center;
        k.size = box->size;
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        k.type = ShapeType::Sphere;
        k.center = sphere->center;
        k.radius = sphere->radius;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        k.type = ShapeType::Capsule;
        k.center = capsule->center;
        k.radius = capsule->radius;
        k.height = capsule->height;
        k.direction = std::clamp(capsule->direction, 0, 2);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        k.type = ShapeType::Mesh;
        k.mesh = mesh->sharedMesh().get();
        k.meshVersion = PhysicsAccess::MeshVersion(*mesh);
    }
    return k;
}

void PhysicsWorld::Impl::BuildShape(ColliderState& cs) {
    const ShapeKey& k = cs.key;
    cs.shape.reset();
    cs.meshArray.reset();
    cs.mesh.reset();
    switch (k.type) {
        case ShapeType::Box: {
            Vector3 h = Vector3::Scale(k.size, k.scale) * 0.5f;
            cs.shape = std::make_unique<btBoxShape>(btVector3(std::max(std::fabs(h.x), kMinExtent),
                                                              std::max(std::fabs(h.y), kMinExtent),
                                                              std::max(std::fabs(h.z), kMinExtent)));
            break;
        }
        case ShapeType::Sphere:
            cs.shape = std::make_unique<btSphereShape>(std::max(k.radius * MaxAbs(k.scale), kMinExtent));
            break;
        case ShapeType::Capsule: {
            float axisScale = k.direction == 0 ? k.scale.x : k.direction == 1 ? k.scale.y : k.scale.z;
            float other = k.direction == 0 ? std::max(k.scale.y, k.scale.z)
                          : k.direction == 1 ? std::max(k.scale.x, k.scale.z)
                                             : std::max(k.scale.x, k.scale.y);
            float r = std::max(k.radius * other, kMinExtent);
            float straight = std::max(0.0f, k.height * axisScale - 2 * r);
            if (k.direction == 0) cs.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (k.direction == 1) cs.shape = std::make_unique<btCapsuleShape>(r, straight);
            else cs.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            break;
        }
        case ShapeType::Controller: {
            float r = std::max(k.radius * std::max(k.scale.x, k.scale.z), kMinExtent);
            float straight = std::max(0.0f, k.height * k.scale.y - 2 * r);
            cs.shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
        }
        case ShapeType::Mesh: {
            auto* mc = static_cast<MeshCollider*>(cs.collider);
            auto mesh = mc->sharedMesh();
            if (!mesh || mesh->empty()) break;
            int nv = static_cast<int>(mesh->vertices.size());
            for (int i : mesh->indices)
                if (i < 0 || i >= nv) {
                    Log::Debug("MeshCollider", cs.collider->gameObject()->name + ": a triangle index is out of range");
                    return;
                }
            cs.mesh = mesh;
            cs.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                mesh->triangleCount(), const_cast<int*>(mesh->indices.data()), 3 * static_cast<int>(sizeof(int)), nv,
                const_cast<btScalar*>(&mesh->vertices.data()->x), static_cast<int>(sizeof(Vector3)));
            auto tri = std::make_unique<btBvhTriangleMeshShape>(cs.meshArray.get(), true);
            if (!Near(k.scale, Vector3::one())) tri->setLocalScaling(ToBt(k.scale));
            cs.shape = std::move(tri);
            break;
        }
        case ShapeType::None:
            break;
    }
}

btTransform PhysicsWorld::Impl::ColliderPose(const ColliderState& cs) const {
    const Collider& c = *cs.collider;
    switch (cs.key.type) {
        case ShapeType::Mesh:
            return PoseOf(c.transform());
        case ShapeType::Controller:
            return btTransform(btQuaternion::getIdentity(), ToBt(ControllerCenter(static_cast<const CharacterController&>(c))));
        default: {
            Vector3 p;
            Quaternion q;
            CenterPose(c, cs.key.center, p, q);
            return ToBt(p, q);
        }
    }
}

// ---- Impl: bodies ----

std::unique_ptr<BodyState> PhysicsWorld::Impl::NewBody(BodyKind kind) {
    auto b = std::make_unique<BodyState>();
    b->kind = kind;
    b->world = this;
    b->id = nextId++;
    return b;
}

void PhysicsWorld::Impl::UpdateLayerBits(BodyState& b) {
    b.layerBits = 0;
    for (ColliderState* cs : b.colliders) b.layerBits |= 1 << cs->layer;
    if (b.kind == BodyKind::Rigid) b.layer = LayerOf(*b.rigidbody);
    else if (!b.colliders.empty()) b.layer = b.colliders.front()->layer;
}

void PhysicsWorld::Impl::AddToBullet(BodyState& b) {
    if (b.inWorld) return;
    if (b.kind == BodyKind::Rigid) world.addRigidBody(b.rigid(), kGroup, kMask);
    else world.addCollisionObject(b.object.get(), kGroup, kMask);
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromBullet(BodyState& b) {
    if (!b.inWorld) return;
    if (b.kind == BodyKind::Rigid) world.removeRigidBody(b.rigid());
    else world.removeCollisionObject(b.object.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::Refresh(BodyState& b) {
    if (!b.inWorld) return;
    RemoveFromBullet(b);
    AddToBullet(b);
    // Its contacts went with its pairs; Bullet finds them again only for a pair with an awake side.
    if (b.dynamic()) b.object->activate(true);
}

void PhysicsWorld::Impl::DestroyBody(BodyState* b) {
    for (auto& js : joints)
        if (js->a == b || js->b == b) DestroyConstraint(*js);
    RemoveFromBullet(*b);
    for (ColliderState* cs : b->colliders) {
        cs->body = nullptr;
        cs->child = -1;
    }
    std::erase_if(bodies, [b](auto& p) { return p.get() == b; });
}

void PhysicsWorld::Impl::MakeSingleBody(ColliderState& cs, BodyKind kind) {
    if (!cs.shape) return;  // an empty mesh: nothing to collide with until it gets triangles
    auto b = NewBody(kind);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(cs.shape.get());
    obj->setUserPointer(b.get());
    int flags = obj->getCollisionFlags();
    if (kind == BodyKind::Controller) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else if (kind == BodyKind::Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b->rigidbody = NearestRigidbody(*cs.collider);
        if (b->rigidbody) b->rbLife = b->rigidbody->lifeToken();
        flags |= b->rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (b->rigidbody) obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    obj->setCollisionFlags(flags);
    btTransform pose = ColliderPose(cs);
    obj->setWorldTransform(pose);
    obj->setInterpolationWorldTransform(pose);
    b->object = std::move(obj);
    b->colliders = {&cs};
    b->pos = FromBt(pose.getOrigin());
    b->rot = FromBt(pose.getRotation());
    cs.body = b.get();
    cs.child = -1;
    UpdateLayerBits(*b);
    AddToBullet(*b);
    bodies.push_back(std::move(b));
}

Rigidbody* PhysicsWorld::Impl::NearestRigidbody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
            BodyState* b = PhysicsAccess::State(*rb);
            if (b && b->world == this) return rb;
        }
    return nullptr;
}

BodyState* PhysicsWorld::Impl::BodyOf(const Rigidbody* rb) const {
    if (!rb) return nullptr;
    for (auto& b : bodies)
        if (b->kind == BodyKind::Rigid && b->rigidbody == rb) return b.get();
    return nullptr;
}

void PhysicsWorld::Impl::AttachToRigid(ColliderState& cs, BodyState& body) {
    cs.body = &body;
    body.colliders.push_back(&cs);
    RebuildCompound(body);
}

void PhysicsWorld::Impl::DetachFromBody(ColliderState& cs) {
    BodyState* b = cs.body;
    if (!b) return;
    if (b->kind == BodyKind::Rigid) {
        std::erase(b->colliders, &cs);
        cs.body = nullptr;
        cs.child = -1;
        RebuildCompound(*b);
    } else {
        DestroyBody(b);
    }
}

void PhysicsWorld::Impl::RebuildCompound(BodyState& b) {
    btRigidBody* rb = b.rigid();
    btTransform rbPose = rb->getWorldTransform();
    btTransform inv = rbPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderState* cs = b.colliders[i];
        cs->child = static_cast<int>(i);
        cs->localPose = inv * ColliderPose(*cs);
        compound->addChildShape(cs->localPose, cs->shape.get());
    }
    if (b.colliders.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        rb->setCollisionShape(b.placeholder.get());
    } else {
        rb->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);  // the old compound goes only after Bullet let go of it
    UpdateLayerBits(b);
    UpdateMass(b);
    Refresh(b);
    dirty = true;
}

void PhysicsWorld::Impl::UpdateMass(BodyState& b) {
    btRigidBody* rb = b.rigid();
    if (b.kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
    } else {
        float m = std::max(b.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = !b.colliders.empty() && b.compound ? static_cast<btCollisionShape*>(b.compound.get())
                                                                      : b.placeholder.get();
        if (shape) shape->calculateLocalInertia(m, inertia);
        rb->setMassProps(m, inertia);
    }
    rb->updateInertiaTensor();
}

void PhysicsWorld::Impl::RelinkTriggers() {
    for (auto& b : bodies) {
        if (b->kind != BodyKind::Trigger) continue;
        Rigidbody* now = NearestRigidbody(*b->colliders.front()->collider);
        if (now == b->rigidbody && (!now || b->rbLife->alive)) continue;
        b->rigidbody = now;
        b->rbLife = now ? now->lifeToken() : nullptr;
        int flags = b->object->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        flags |= now ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        b->object->setCollisionFlags(flags);
        if (now) b->object->setActivationState(DISABLE_DEACTIVATION);
        else b->object->forceActivationState(ACTIVE_TAG);
        Refresh(*b);
    }
}

// ---- Impl: registration ----

void PhysicsWorld::Impl::AddCollider(Collider* c, uint64_t id) {
    if (PhysicsAccess::State(*c)) return;
    auto owned = std::make_unique<ColliderState>();
    ColliderState& cs = *owned;
    cs.collider = c;
    cs.life = c->lifeToken();
    cs.world = this;
    cs.id = id ? id : nextId++;
    cs.key = KeyOf(*c);
    cs.layer = LayerOf(*c);
    BuildShape(cs);
    colliders.push_back(std::move(owned));
    PhysicsAccess::State(*c) = &cs;
    dirty = true;

    if (cs.key.type == ShapeType::Controller) {
        MakeSingleBody(cs, BodyKind::Controller);
    } else if (cs.key.isTrigger) {
        MakeSingleBody(cs, BodyKind::Trigger);
    } else if (Rigidbody* rb = cs.key.type == ShapeType::Mesh ? nullptr : NearestRigidbody(*c); rb && cs.shape) {
        AttachToRigid(cs, *PhysicsAccess::State(*rb));
    } else {
        if (cs.key.type == ShapeType::Mesh && NearestRigidbody(*c))
            Log::Debug("MeshCollider", c->gameObject()->name + ": a mesh stays static, the rigid body ignores it");
        MakeSingleBody(cs, BodyKind::Static);
    }
}

void PhysicsWorld::Impl::RemoveCollider(ColliderState* cs, bool sendExits) {
    // Taken before the state goes: the exits name both colliders by their components.
    std::vector<PairExit> gone;
    for (auto it = pairs.begin(); it != pairs.end();) {
        const Pair& p = it->second;
        if (p.a == cs || p.b == cs) {
            gone.push_back({p.a->collider, p.b->collider, p.a->life, p.b->life, p.trigger});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    DetachFromBody(*cs);
    Collider* c = cs->collider;
    bool alive = cs->life->alive;
    std::erase_if(colliders, [cs](auto& p) { return p.get() == cs; });
    if (alive) PhysicsAccess::State(*c) = nullptr;
    dirty = true;
    if (!sendExits) return;
    // The collider is still a whole object here (its OnDisable is running), so both sides hear it leave; while
    // a message is being handed out, after that message, so no component hears the exit before the enter.
    if (delivering > 0) deferredExits.insert(deferredExits.end(), gone.begin(), gone.end());
    else
        for (auto& p : gone) SendPairExit(p);
}

void PhysicsWorld::Impl::AddRigidbody(Rigidbody* rbc) {
    if (PhysicsAccess::State(*rbc)) return;
    auto owned = NewBody(BodyKind::Rigid);
    BodyState& b = *owned;
    b.rigidbody = rbc;
    b.rbLife = rbc->lifeToken();
    b.placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.placeholder.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&b);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    btTransform pose = PoseOf(rbc->transform());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b.object = std::move(body);
    b.pos = rbc->transform().position();
    b.rot = rbc->transform().rotation();
    b.velocity = rbc->velocity;
    b.angularVelocity = rbc->angularVelocity;
    b.rigid()->setLinearVelocity(ToBt(rbc->velocity));
    b.rigid()->setAngularVelocity(ToBt(rbc->angularVelocity));
    PhysicsAccess::State(*rbc) = &b;
    bodies.push_back(std::move(owned));
    dirty = true;

    // Colliders already registered below this body now belong to it.
    std::vector<ColliderState*> mine;
    for (auto& cs : colliders) {
        if (cs->key.type == ShapeType::Controller || cs->key.type == ShapeType::Mesh || cs->key.isTrigger || !cs->shape)
            continue;
        if (NearestRigidbody(*cs->collider) == rbc) mine.push_back(cs.get());
    }
    for (ColliderState* cs : mine) {
        if (cs->body) {
            if (cs->body->kind == BodyKind::Rigid) {
                std::erase(cs->body->colliders, cs);
                RebuildCompound(*cs->body);
            } else {
                DestroyBody(cs->body);
            }
        }
        cs->body = &b;
        b.colliders.push_back(cs);
    }
    RebuildCompound(b);
    ApplyBodySettings(b);
    AddToBullet(b);
    RelinkTriggers();
}

void PhysicsWorld::Impl::RemoveRigidbody(BodyState* b) {
    Rigidbody* rbc = b->rigidbody;
    if (b->rbLife->alive) PhysicsAccess::State(*rbc) = nullptr;
    std::vector<ColliderState*> orphans = b->colliders;
    b->colliders.clear();
    DestroyBody(b);
    // Its colliders fall back to the next body up, or stay where they are as static colliders.
    for (ColliderState* cs : orphans) {
        cs->body = nullptr;
        cs->child = -1;
        if (Rigidbody* up = NearestRigidbody(*cs->collider)) AttachToRigid(*cs, *PhysicsAccess::State(*up));
        else MakeSingleBody(*cs, BodyKind::Static);
    }
    RelinkTriggers();
    dirty = true;
}

void PhysicsWorld::Impl::AddJoint(Joint* j) {
    if (PhysicsAccess::State(*j)) return;
    auto js = std::make_unique<JointState>();
    js->joint = j;
    js->life = j->lifeToken();
    js->world = this;
    PhysicsAccess::State(*j) = js.get();
    joints.push_back(std::move(js));
    dirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(JointState* js) {
    DestroyConstraint(*js);
    if (js->life->alive) PhysicsAccess::State(*js->joint) = nullptr;
    std::erase_if(joints, [js](auto& p) { return p.get() == js; });
}

void PhysicsWorld::Impl::RefreshLayers(int layerA, int layerB) {
    for (auto& b : bodies)
        if (b->layer == layerA || b->layer == layerB) Refresh(*b);
}

void PhysicsWorld::Impl::RefreshCollider(Collider* c) {
    if (ColliderState* cs = PhysicsAccess::State(*c); cs && cs->world == this && cs->body) Refresh(*cs->body);
}

// ---- Impl: joints ----

void PhysicsWorld::Impl::DestroyConstraint(JointState& js) {
    if (!js.constraint) return;
    world.removeConstraint(js.constraint.get());
    js.constraint.reset();
    js.a = js.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoint(JointState& js) {
    Joint& j = *js.joint;
    auto* hinge = dynamic_cast<HingeJoint*>(&j);
    auto* cone = dynamic_cast<CharacterJoint*>(&j);
    float limits[4] = {0, 0, 0, 0};
    bool useLimits = false;
    Vector3 swing;
    if (hinge) {
        useLimits = hinge->useLimits;
        limits[0] = hinge->minLimit;
        limits[1] = hinge->maxLimit;
    } else if (cone) {
        swing = cone->swingAxis;
        limits[0] = cone->lowTwistLimit;
        limits[1] = cone->highTwistLimit;
        limits[2] = cone->swing1Limit;
        limits[3] = cone->swing2Limit;
    }
    if (js.constraint) {
        bool same = js.connected == j.connectedBody && js.anchor == j.anchor && js.axis == j.axis &&
                    js.swingAxis == swing && js.useLimits == useLimits &&
                    std::equal(std::begin(limits), std::end(limits), std::begin(js.limits));
        if (same) return;
        DestroyConstraint(js);
    }
    if (!js.joint->isActiveAndEnabled()) return;
    Rigidbody* own = j.gameObject()->GetComponent<Rigidbody>();
    BodyState* a = own ? PhysicsAccess::State(*own) : nullptr;
    if (!a || a->world != this) return;  // waits for its body
    BodyState* b = nullptr;
    if (j.connectedBody) {
        b = BodyOf(j.connectedBody);  // only a body registered here: a destroyed one is never dereferenced
        if (!b || b == a) return;
    }
    js.connected = j.connectedBody;
    js.anchor = j.anchor;
    js.axis = j.axis;
    js.swingAxis = swing;
    js.useLimits = useLimits;
    std::copy(std::begin(limits), std::end(limits), std::begin(js.limits));

    const Transform& ta = own->transform();
    Vector3 pivotA = Vector3::Scale(j.anchor, ta.lossyScale());
    Vector3 axisA = j.axis.normalized();
    if (axisA.sqrMagnitude() < 0.5f) axisA = Vector3::right();
    btTransform poseA = a->rigid()->getWorldTransform();
    btVector3 worldPivot = poseA * ToBt(pivotA);
    btVector3 worldAxis = poseA.getBasis() * ToBt(axisA);
    btTransform poseB = b ? b->rigid()->getWorldTransform() : btTransform::getIdentity();
    btVector3 pivotB = poseB.inverse() * worldPivot;
    btVector3 axisB = poseB.getBasis().transpose() * worldAxis;

    if (hinge) {
        std::unique_ptr<btHingeConstraint> h;
        if (b) h = std::make_unique<btHingeConstraint>(*a->rigid(), *b->rigid(), ToBt(pivotA), pivotB, ToBt(axisA), axisB);
        else h = std::make_unique<btHingeConstraint>(*a->rigid(), ToBt(pivotA), ToBt(axisA));
        if (useLimits) h->setLimit(limits[0] * Mathf::Deg2Rad, limits[1] * Mathf::Deg2Rad);
        js.constraint = std::move(h);
    } else {
        // Frame: X twists about the axis, Y is the swing axis made square to it.
        btVector3 x = ToBt(axisA);
        btVector3 y = ToBt(swing.normalized());
        y = y - x * x.dot(y);
        if (y.length2() < 1e-6f) y = x.cross(std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0));
        y.normalize();
        btVector3 z = x.cross(y);
        btMatrix3x3 basisA(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        btTransform frameA(basisA, ToBt(pivotA));
        btTransform frameB = poseB.inverse() * (poseA * frameA);
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) c = std::make_unique<btConeTwistConstraint>(*a->rigid(), *b->rigid(), frameA, frameB);
        else c = std::make_unique<btConeTwistConstraint>(*a->rigid(), frameA);
        float twist = std::max(std::fabs(limits[0]), std::fabs(limits[1]));
        c->setLimit(std::max(limits[2], 1.0f) * Mathf::Deg2Rad, std::max(limits[3], 1.0f) * Mathf::Deg2Rad,
                    std::max(twist, 1.0f) * Mathf::Deg2Rad);
        js.constraint = std::move(c);
    }
    js.a = a;
    js.b = b;
    world.addConstraint(js.constraint.get(), true);
    a->rigid()->activate(true);
    if (b) b->rigid()->activate(true);
}

// ---- Impl: sync ----

void PhysicsWorld::Impl::ApplyBodySettings(BodyState& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody* body = b.rigid();
    bool kinematicChanged = b.settingsApplied && rb.isKinematic != b.kinematic;
    if (!b.settingsApplied || kinematicChanged || rb.mass != b.mass) {
        if (rb.mass <= 0 && !rb.isKinematic)
            Log::Debug("Rigidbody", rb.gameObject()->name + ": a mass of zero or less counts as 0.0001 kg");
        b.kinematic = rb.isKinematic;
        b.mass = rb.mass;
        int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) {
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setInterpolationWorldTransform(body->getWorldTransform());
        } else {
            body->setCollisionFlags(flags);
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
            if (kinematicChanged) {
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
                rb.velocity = b.velocity = Vector3::zero();
                rb.angularVelocity = b.angularVelocity = Vector3::zero();
            }
        }
        if (b.compound || b.placeholder) UpdateMass(b);
        if (kinematicChanged) Refresh(b);
    }
    Vector3 g = rb.useGravity && !b.kinematic ? gravity : Vector3::zero();
    if (!b.settingsApplied || g != b.gravityVector) {
        b.gravityVector = g;
        body->setGravity(ToBt(g));
    }
    if (!b.settingsApplied || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        // Bullet damps by (1 - d)^dt; this keeps drag a rate per second.
        auto damping = [](float perSecond) { return 1.0f - std::exp(-std::max(0.0f, perSecond)); };
        body->setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
    if (!b.settingsApplied || rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        auto keep = [&](RigidbodyConstraints f) { return HasFlag(rb.constraints, f) ? 0.0f : 1.0f; };
        body->setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                                        keep(RigidbodyConstraints::FreezePositionZ)));
        body->setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX), keep(RigidbodyConstraints::FreezeRotationY),
                                         keep(RigidbodyConstraints::FreezeRotationZ)));
    }
    // Continuous detection is done after each step (ClampFastBodies): Bullet's own skips compound shapes.
    b.ccd = rb.collisionDetectionMode;
    b.settingsApplied = true;
    if (!b.kinematic) {
        if (rb.velocity != b.velocity) {
            b.velocity = rb.velocity;
            body->setLinearVelocity(ToBt(rb.velocity));
            body->activate(true);
        }
        if (rb.angularVelocity != b.angularVelocity) {
            b.angularVelocity = rb.angularVelocity;
            body->setAngularVelocity(ToBt(rb.angularVelocity));
            body->activate(true);
        }
    }
}

void PhysicsWorld::Impl::SetPose(BodyState& b, const btTransform& t, bool teleport) {
    b.object->setWorldTransform(t);
    if (teleport) b.object->setInterpolationWorldTransform(t);
    if (b.inWorld) world.updateSingleAabb(b.object.get());
}

void PhysicsWorld::Impl::WakeAround(BodyState& b) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* body = BodyOfObject(o); body && body->dynamic()) o->activate(true);
            return true;
        }
    } waker;
    btVector3 mn, mx;
    b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), mn, mx);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(mn - pad, mx + pad, waker);
}

void PhysicsWorld::Impl::SyncController(ColliderState& cs) {
    BodyState* b = cs.body;
    if (!b) return;
    btTransform pose = ColliderPose(cs);
    Vector3 p = FromBt(pose.getOrigin());
    if (!Near(p, b->pos)) {
        b->pos = p;
        SetPose(*b, pose, true);
    }
}

void PhysicsWorld::Impl::SyncBody(BodyState& b, bool stepping) {
    switch (b.kind) {
        case BodyKind::Controller:
            SyncController(*b.colliders.front());
            break;
        case BodyKind::Static:
        case BodyKind::Trigger: {
            btTransform pose = ColliderPose(*b.colliders.front());
            Vector3 p = FromBt(pose.getOrigin());
            Quaternion q = FromBt(pose.getRotation());
            if (Near(p, b.pos) && Near(q, b.rot)) break;
            b.pos = p;
            b.rot = q;
            // A moving trigger keeps its old pose for one step so Bullet sees it move; a static one just jumps.
            SetPose(b, pose, b.kind == BodyKind::Static || !b.rigidbody);
            if (b.kind == BodyKind::Static) WakeAround(b);
            break;
        }
        case BodyKind::Rigid: {
            if (!b.rbLife->alive) break;
            Rigidbody& rb = *b.rigidbody;
            ApplyBodySettings(b);
            Transform& t = rb.transform();
            if (stepping && (b.hasMovePosition || b.hasMoveRotation)) {
                if (b.hasMovePosition) t.SetPosition(b.movePosition);
                if (b.hasMoveRotation) t.SetRotation(b.moveRotation);
                b.hasMovePosition = b.hasMoveRotation = false;
            }
            Vector3 p = t.position();
            Quaternion q = t.rotation();
            bool moved = !Near(p, b.pos) || !Near(q, b.rot);
            if (moved) {
                b.pos = p;
                b.rot = q;
                // Kinematic bodies keep their previous pose as the start of the step, so Bullet gives them the
                // velocity that carries what they push; a dynamic body moved by code simply jumps there.
                SetPose(b, ToBt(p, q), !b.kinematic);
                if (!b.kinematic) b.rigid()->activate(true);
            }
            // Children on other objects may have moved relative to the body.
            if (b.compound) {
                btTransform inv = b.rigid()->getWorldTransform().inverse();
                for (ColliderState* cs : b.colliders) {
                    if (&cs->collider->transform() == &t) continue;  // its offset only changes with its shape
                    btTransform local = inv * ColliderPose(*cs);
                    if ((local.getOrigin() - cs->localPose.getOrigin()).length2() > 1e-10f ||
                        std::fabs(local.getRotation().dot(cs->localPose.getRotation())) < 0.9999999f) {
                        cs->localPose = local;
                        b.compound->updateChildTransform(cs->child, local, true);
                    }
                }
            }
            break;
        }
    }
}

bool PhysicsWorld::Impl::UpdateCollider(ColliderState* cs) {
    ShapeKey key = KeyOf(*cs->collider);
    if (key != cs->key) {
        if (key.isTrigger != cs->key.isTrigger) {
            Collider* c = cs->collider;
            uint64_t id = cs->id;
            RemoveCollider(cs, true);
            if (c->isActiveAndEnabled() && !PhysicsAccess::State(*c)) AddCollider(c, id);
            return false;
        }
        cs->key = key;
        BuildShape(*cs);
        if (cs->body && cs->body->kind == BodyKind::Rigid) {
            RebuildCompound(*cs->body);
        } else {
            BodyKind kind = cs->key.type == ShapeType::Controller ? BodyKind::Controller
                            : cs->key.isTrigger                  ? BodyKind::Trigger
                                                                  : BodyKind::Static;
            if (cs->body) DestroyBody(cs->body);
            MakeSingleBody(*cs, kind);
        }
    }
    int layer = LayerOf(*cs->collider);
    if (layer != cs->layer) {
        cs->layer = layer;
        if (cs->body) {
            UpdateLayerBits(*cs->body);
            Refresh(*cs->body);
        }
    }
    return true;
}

void PhysicsWorld::Impl::Sync(bool stepping) {
    Vector3 g = PhysicsSettings::Gravity();
    if (g != gravity) {
        gravity = g;
        world.setGravity(ToBt(g));
    }
    // Shapes and layers first: they can move colliders between bodies.
    std::vector<ColliderState*> list;
    list.reserve(colliders.size());
    for (auto& cs : colliders) list.push_back(cs.get());
    for (ColliderState* cs : list)
        if (cs->life->alive) UpdateCollider(cs);
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyState& b = *bodies[i];
        if (b.kind == BodyKind::Rigid && b.rbLife->alive && LayerOf(*b.rigidbody) != b.layer) {
            UpdateLayerBits(b);
            Refresh(b);
        }
        SyncBody(b, stepping);
    }
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i]->life->alive) BuildJoint(*joints[i]);
    dirty = false;
}

// ---- Impl: step ----

void PhysicsWorld::Impl::Step(float dt) {
    Sync(true);
    for (auto& b : bodies) {
        if (b->kind == BodyKind::Rigid) {
            b->preStepVelocity = FromBt(b->rigid()->getLinearVelocity());
            b->preStepOrigin = FromBt(b->rigid()->getWorldTransform().getOrigin());
        } else if (b->kind == BodyKind::Controller) {
            b->preStepVelocity = static_cast<CharacterController*>(b->colliders.front()->collider)->velocity();
        }
    }
    world.stepSimulation(dt, 0, dt);
    ClampFastBodies();
    WriteBack();
    CollectContacts();
}

void PhysicsWorld::Impl::ClampFastBodies() {
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        Impl& impl;
        BodyState& self;
        btVector3 dir;
        float hit = 1.0f;
        Sweep(Impl& i, BodyState& s, const btVector3& d) : impl(i), self(s), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            BodyState* other = BodyOfObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return other && other != &self && other->kind != BodyKind::Trigger && impl.ShouldPair(self, *other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.dot(dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = hit = r.m_hitFraction;
            return r.m_hitFraction;
        }
    };
    for (auto& b : bodies) {
        if (!b->dynamic() || b->ccd == CollisionDetectionMode::Discrete) continue;
        btRigidBody* rb = b->rigid();
        btVector3 from = ToBt(b->preStepOrigin), to = rb->getWorldTransform().getOrigin();
        btVector3 mn, mx;
        rb->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = (mx - mn) * 0.5f;
        // A sphere inside the body: when even it would have passed something, the body went through it.
        float radius = std::max(0.01f, 0.9f * std::min({e.x(), e.y(), e.z()}));
        btVector3 motion = to - from;
        if (motion.length() < radius) continue;
        btSphereShape probe(radius);
        Sweep cb(*this, *b, motion.normalized());
        world.convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
        if (cb.hit >= 1.0f) continue;
        // Stopped where the probe touched; the next step's contact takes the velocity away.
        btTransform t = rb->getWorldTransform();
        t.setOrigin(from + motion * cb.hit);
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

namespace {
struct RawContact {
    Vector3 onA, onB, normalOnB;  // A is the pair's first collider
    float distance;
};
struct Touch {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    float minDistance = 1e9f;
    std::vector<RawContact> points;
};
enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
struct PairEvent {
    EventKind kind;
    std::pair<uint64_t, uint64_t> key;
    Collider* a;
    Collider* b;
    std::shared_ptr<LifeToken> lifeA, lifeB;
    Vector3 velocityA, velocityB;
    std::vector<RawContact> points;
};

Rigidbody* BodyRigidbody(const ColliderState* cs) {
    if (!cs->body || cs->body->kind != BodyKind::Rigid || !cs->body->rbLife->alive) return nullptr;
    return cs->body->rigidbody;
}

Vector3 VelocityOf(const ColliderState* cs) {
    return cs->body && (cs->body->kind == BodyKind::Rigid || cs->body->kind == BodyKind::Controller)
               ? cs->body->preStepVelocity
               : Vector3::zero();
}

// The collider's own object, then its rigid body's object when that is another one.
std::vector<GameObject*> SideObjects(Collider* c) {
    std::vector<GameObject*> out{c->gameObject()};
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject()) out.push_back(rb->gameObject());
    return out;
}

void SendTrigger(EventKind kind, Collider* a, Collider* b, const std::shared_ptr<LifeToken>& la,
                 const std::shared_ptr<LifeToken>& lb) {
    auto send = [&](Collider* self, Collider* other) {
        for (GameObject* go : SideObjects(self)) {
            SendToObject(go, [&](Component* c) {
                if (!la->alive || !lb->alive) return;
                if (kind == EventKind::TriggerEnter) c->OnTriggerEnter(other);
                else if (kind == EventKind::TriggerStay) c->OnTriggerStay(other);
                else c->OnTriggerExit(other);
            });
            if (!la->alive || !lb->alive) return;
        }
    };
    send(a, b);
    if (la->alive && lb->alive) send(b, a);
}

Collision MakeCollision(Collider* self, Collider* other, const Vector3& vSelf, const Vector3& vOther,
                        const std::vector<RawContact>& points, bool selfIsA) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other->transform();
    c.relativeVelocity = vOther - vSelf;
    for (auto& p : points) {
        ContactPoint cp;
        cp.point = (p.onA + p.onB) * 0.5f;
        cp.normal = selfIsA ? p.normalOnB : -p.normalOnB;
        cp.thisCollider = self;
        cp.otherCollider = other;
        cp.separation = p.distance;
        c.contacts.push_back(cp);
    }
    return c;
}

void SendCollision(const PairEvent& e) {
    bool enter = e.kind == EventKind::CollisionEnter;
    auto send = [&](Collider* self, Collider* other, const Vector3& vs, const Vector3& vo, bool selfIsA) {
        Collision col = MakeCollision(self, other, vs, vo, enter ? e.points : std::vector<RawContact>{}, selfIsA);
        for (GameObject* go : SideObjects(self)) {
            SendToObject(go, [&](Component* c) {
                if (!e.lifeA->alive || !e.lifeB->alive) return;
                if (enter) c->OnCollisionEnter(col);
                else c->OnCollisionExit(col);
            });
            if (!e.lifeA->alive || !e.lifeB->alive) return;
        }
    };
    send(e.a, e.b, e.velocityA, e.velocityB, true);
    if (e.lifeA->alive && e.lifeB->alive) send(e.b, e.a, e.velocityB, e.velocityA, false);
}
}  // namespace

void PhysicsWorld::Impl::SendPairExit(const PairExit& p) {
    if (!p.lifeA->alive || !p.lifeB->alive) return;
    if (p.trigger) {
        SendTrigger(EventKind::TriggerExit, p.a, p.b, p.lifeA, p.lifeB);
    } else {
        PairEvent e{EventKind::CollisionExit, {}, p.a, p.b, p.lifeA, p.lifeB, {}, {}, {}};
        SendCollision(e);
    }
}

namespace {
using TouchMap = std::map<std::pair<uint64_t, uint64_t>, Touch>;

// The entry of the pair of `c0` and `c1`, filed under their ids; `swapped` tells that `c1` is its first.
Touch& TouchOf(TouchMap& now, ColliderState* c0, ColliderState* c1, bool trigger, bool& swapped) {
    swapped = c1->id < c0->id;
    Touch& t = now[swapped ? std::make_pair(c1->id, c0->id) : std::make_pair(c0->id, c1->id)];
    t.a = swapped ? c1 : c0;
    t.b = swapped ? c0 : c1;
    t.trigger = trigger;
    return t;
}

// Files the collider pairs of two bodies whose shapes, as they stand now, are no farther apart than kKeepDistance.
struct PairProbe : btCollisionWorld::ContactResultCallback {
    BodyState& a;
    BodyState& b;
    TouchMap& now;
    bool trigger;
    PairProbe(BodyState& first, BodyState& second, TouchMap& touches, bool isTrigger)
        : a(first), b(second), now(touches), trigger(isTrigger) {
        m_closestDistanceThreshold = kKeepDistance;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        if (cp.getDistance() > kKeepDistance) return 0;
        bool aFirst = w0->getCollisionObject() == a.object.get();
        // A compound reports the child's index.
        ColliderState* ca = a.ColliderAt(a.kind == BodyKind::Rigid ? (aFirst ? index0 : index1) : -1);
        ColliderState* cb = b.ColliderAt(b.kind == BodyKind::Rigid ? (aFirst ? index1 : index0) : -1);
        if (!ca || !cb || ca == cb || Ignored(ca, cb)) return 0;
        bool swapped;
        Touch& t = TouchOf(now, ca, cb, trigger, swapped);
        t.minDistance = std::min(t.minDistance, static_cast<float>(cp.getDistance()));
        return 0;
    }
};
}  // namespace

void PhysicsWorld::Impl::CollectContacts() {
    TouchMap now;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        BodyState* b0 = BodyOfObject(m->getBody0());
        BodyState* b1 = BodyOfObject(m->getBody1());
        if (!b0 || !b1) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderState* c0 = b0->ColliderAt(p.m_index0);
            ColliderState* c1 = b1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (!b0->dynamic() && !b1->dynamic()) continue;
            bool swap;
            Touch& t = TouchOf(now, c0, c1, false, swap);
            t.minDistance = std::min(t.minDistance, p.getDistance());
            if (t.points.size() < kMaxContactsPerPair) {
                Vector3 onA = FromBt(p.getPositionWorldOnA()), onB = FromBt(p.getPositionWorldOnB());
                Vector3 nB = FromBt(p.m_normalWorldOnB);
                // Bullet's normal points from body 1 toward body 0; keep it pointing toward the pair's first.
                if (swap) t.points.push_back({onB, onA, -nB, p.getDistance()});
                else t.points.push_back({onA, onB, nB, p.getDistance()});
            }
        }
    }
    // Trigger pairs have no manifolds (NearCallback): each candidate the broadphase holds is tested as it stands.
    btBroadphasePairArray& candidates = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        auto* o0 = static_cast<btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        BodyState* b0 = BodyOfObject(o0);
        BodyState* b1 = BodyOfObject(o1);
        if (!b0 || !b1 || (b0->kind != BodyKind::Trigger && b1->kind != BodyKind::Trigger)) continue;
        PairProbe probe(*b0, *b1, now, true);
        world.contactPairTest(o0, o1, probe);
    }
    // A touching solid pair Bullet has no points for this step may be touching still: a compound drops a child's
    // points as soon as the child's box and the other's part, which a body resting on a floor does at every
    // wobble, and a body filed again has none until its pairs are found again. Such a pair ends when its colliders
    // are more than kKeepDistance apart, or may no longer touch.
    for (auto& [key, p] : pairs) {
        if (p.trigger || now.count(key)) continue;
        BodyState* ba = p.a->body;
        BodyState* bb = p.b->body;
        if (!ba || !bb || !ba->inWorld || !bb->inWorld || !ShouldPair(*ba, *bb) || Ignored(p.a, p.b)) continue;
        TouchMap near;
        PairProbe probe(*ba, *bb, near, false);
        world.contactPairTest(ba->object.get(), bb->object.get(), probe);
        if (near.count(key)) now.emplace(key, near[key]);
    }

    std::vector<PairEvent> events;
    auto make = [](EventKind k, const std::pair<uint64_t, uint64_t>& key, ColliderState* a, ColliderState* b) {
        return PairEvent{k, key, a->collider, b->collider, a->life, b->life, VelocityOf(a), VelocityOf(b), {}};
    };
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (!now.count(it->first)) {
            const Pair& p = it->second;
            events.push_back(make(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, it->first, p.a, p.b));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, t] : now) {
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            if (t.minDistance > kTouchDistance) continue;  // near, not touching yet
            pairs.emplace(key, Pair{t.a, t.b, t.trigger});
            if (t.trigger) {
                events.push_back(make(EventKind::TriggerEnter, key, t.a, t.b));
                events.push_back(make(EventKind::TriggerStay, key, t.a, t.b));
            } else {
                PairEvent e = make(EventKind::CollisionEnter, key, t.a, t.b);
                e.points = t.points;
                events.push_back(std::move(e));
            }
        } else if (t.trigger) {
            events.push_back(make(EventKind::TriggerStay, key, t.a, t.b));
        }
    }

    for (const PairEvent& e : events) {
        if (!e.lifeA->alive || !e.lifeB->alive) continue;
        bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
        // A handler may have disabled one side already; its exit has been sent then.
        if (!exit && !pairs.count(e.key)) continue;
        ++delivering;
        if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) SendCollision(e);
        else SendTrigger(e.kind, e.a, e.b, e.lifeA, e.lifeB);
        while (!deferredExits.empty()) {
            auto exits = std::move(deferredExits);
            deferredExits.clear();
            for (auto& x : exits) SendPairExit(x);
        }
        --delivering;
    }
}

// ---- Impl: queries ----

namespace {
bool AcceptBody(const BodyState* b, int mask, bool triggers) {
    if (!b || b->colliders.empty()) return false;
    if (b->kind == BodyKind::Trigger && !triggers) return false;
    return (b->layerBits & mask) != 0;
}
bool AcceptCollider(const ColliderState* cs, int mask, bool triggers) {
    return cs && (mask & (1 << cs->layer)) && (triggers || !cs->key.isTrigger);
}
ColliderState* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    BodyState* b = BodyOfObject(o);
    if (!b) return nullptr;
    // For a compound, Bullet reports the child's index as the "triangle" of the shape info.
    return b->ColliderAt(info && b->kind == BodyKind::Rigid ? info->m_triangleIndex : -1);
}

struct RayFilter {
    int mask;
    bool triggers;
    bool Needs(btBroadphaseProxy* proxy) const {
        return AcceptBody(BodyOfObject(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    RayFilter f;
    QueryHit hit;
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
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = FromBt(n.normalized());
        return r.m_hitFraction;
    }
};
}  // namespace

bool PhysicsWorld::Impl::RayClosest(const Vector3& from, const Vector3& to, int mask, bool triggers, QueryHit& out) {
    SyncIfDirty();
    ClosestRay cb({mask, triggers});
    world.rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hit.collider) return false;
    out = cb.hit;
    out.point = Vector3::LerpUnclamped(from, to, out.fraction);
    return true;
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
    std::sort(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    return out;
}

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
            if (cp.getDistance() > 0) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            BodyState* b = BodyOfObject(other);
            if (!b) return 0;
            ColliderState* cs = b->ColliderAt(b->kind == BodyKind::Rigid ? (probeFirst ? index1 : index0) : -1);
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

// ---- Impl: controllers ----

Vector3 PhysicsWorld::Impl::ControllerCenter(const CharacterController& cc) const {
    Vector3 p;
    Quaternion q;
    CenterPose(cc, cc.center, p, q);
    return p;
}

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

namespace {
// What a controller's capsule is stopped by: solid colliders its layer collides with, except itself.
bool ControllerBlockedBy(const BodyState* self, const BodyState* other) {
    if (!other || other == self || other->colliders.empty() || other->kind == BodyKind::Trigger) return false;
    return !PhysicsSettings::LayersIgnored(self->layer, other->layer);
}
bool ControllerIgnores(const ColliderState& self, const ColliderState* other) {
    return !other || PhysicsSettings::CollidersIgnored(PhysicsAccess::Serial(*self.collider),
                                                       PhysicsAccess::Serial(*other->collider));
}
}  // namespace

SweepHit PhysicsWorld::Impl::SweepController(ColliderState& cs, const Vector3& from, const Vector3& to) {
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        ColliderState& self;
        btVector3 dir;
        SweepHit hit;
        Sweep(ColliderState& s, const btVector3& d) : self(s), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ControllerBlockedBy(self.body, BodyOfObject(static_cast<btCollisionObject*>(proxy->m_clientObject)));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            ColliderState* other = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
            if (ControllerIgnores(self, other)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Touching a surface while moving away from it, or along it, is no block.
            if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            hit = SweepHit{true, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n.normalized()), other};
            return r.m_hitFraction;
        }
    };
    btVector3 a = ToBt(from), b = ToBt(to);
    if ((b - a).length2() < 1e-14f) return {};
    Sweep cb(cs, (b - a).normalized());
    auto* shape = static_cast<btConvexShape*>(cs.shape.get());
    world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), a), btTransform(btQuaternion::getIdentity(), b),
                          cb);
    return cb.hit;
}

Vector3 PhysicsWorld::Impl::ControllerPenetration(ColliderState& cs, const Vector3& center) {
    struct Overlap : btCollisionWorld::ContactResultCallback {
        ColliderState& self;
        const btCollisionObject* probe;
        float deepest = 0;
        btVector3 push{0, 0, 0};
        Overlap(ColliderState& s, const btCollisionObject* p) : self(s), probe(p) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ControllerBlockedBy(self.body, BodyOfObject(static_cast<btCollisionObject*>(proxy->m_clientObject)));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            float d = cp.getDistance();
            if (d >= deepest) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            BodyState* b = BodyOfObject(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
            if (!b || b == self.body) return 0;
            ColliderState* other = b->ColliderAt(b->kind == BodyKind::Rigid ? (probeFirst ? index1 : index0) : -1);
            if (ControllerIgnores(self, other)) return 0;
            deepest = d;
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

// ---- Impl: static triangles ----

void PhysicsWorld::Impl::CollectStaticTriangles(TriangleMesh& out, int layerMask) const {
    for (auto& cs : colliders) {
        if (!cs->body || cs->body->kind != BodyKind::Static || !(layerMask & (1 << cs->layer))) continue;
        const Collider& c = *cs->collider;
        if (cs->key.type == ShapeType::Box) {
            Vector3 p;
            Quaternion q;
            CenterPose(c, cs->key.center, p, q);
            Vector3 size = Vector3::Scale(cs->key.size, cs->key.scale);
            out.AddBox(p, {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, q);
        } else if (cs->key.type == ShapeType::Mesh && cs->mesh) {
            const Transform& t = c.transform();
            int base = static_cast<int>(out.vertices.size());
            for (const Vector3& v : cs->mesh->vertices) out.vertices.push_back(t.TransformPoint(v));
            for (int i : cs->mesh->indices) out.indices.push_back(base + i);
        }
    }
}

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
