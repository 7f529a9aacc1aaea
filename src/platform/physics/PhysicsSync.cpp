// Fields and transforms into Bullet: before each step, before a query, and when code asks for it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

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

namespace {
// Exactly the same values (the vectors' own == allows a tolerance).
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool SameFields(const BodyState::LocalFields& f, const Transform& t) {
    return Same(f.position, t.localPosition) && Same(f.rotation, t.localRotation) && Same(f.scale, t.localScale);
}

// Whether the transform and its parents hold the fields `fields` kept, from the transform up.
bool StillAsKept(const std::vector<BodyState::LocalFields>& fields, const Transform& t) {
    const Transform* at = &t;
    for (const BodyState::LocalFields& f : fields) {
        if (!at || !SameFields(f, *at)) return false;
        at = at->parent();
    }
    return !fields.empty() && !at;
}

void KeepChain(std::vector<BodyState::LocalFields>& fields, const Transform& t) {
    fields.clear();
    for (const Transform* at = &t; at; at = at->parent()) fields.push_back({at->localPosition, at->localRotation, at->localScale});
}

void KeepFields(BodyState& b, const Transform& t) {
    KeepChain(b.stillFields, t);
    b.stillScale = AbsScale(*b.colliders.front()->collider);
}

// A static collider or a trigger whose transforms hold the fields kept for its body.
bool StillOnItsOwn(const BodyState* b, const Transform& t) {
    return b && (b->kind == BodyKind::Static || b->kind == BodyKind::Trigger) && StillAsKept(b->stillFields, t);
}
}  // namespace

void PhysicsWorld::Impl::SyncBody(BodyState& b, bool stepping) {
    switch (b.kind) {
        case BodyKind::Controller:
            SyncController(*b.colliders.front());
            break;
        case BodyKind::Static:
        case BodyKind::Trigger: {
            // A pose is a function of the local fields up the parents: a transform none of them changed is
            // where it was found to be the last time.
            const Transform& t = *b.colliders.front()->transform;
            if (b.stillSync == syncSerial || StillAsKept(b.stillFields, t)) break;
            btTransform pose = ColliderPose(*b.colliders.front());
            Vector3 p = FromBt(pose.getOrigin());
            Quaternion q = FromBt(pose.getRotation());
            if (Near(p, b.pos) && Near(q, b.rot)) {
                KeepFields(b, t);
                break;
            }
            b.stillFields.clear();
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
                ++syncSerial;  // a trigger on the body moves with it
                if (b.hasMovePosition) t.SetPosition(b.movePosition);
                if (b.hasMoveRotation) t.SetRotation(b.moveRotation);
                b.hasMovePosition = b.hasMoveRotation = false;
            }
            // The pose is a function of the local fields up the parents: while they and the pose kept are as they
            // were when it was last read, it reads the same and has not moved.
            if (b.readFields.empty() || !StillAsKept(b.readFields, t) || !Same(b.readPos, b.pos) || !Same(b.readRot, b.rot)) {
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
                KeepChain(b.readFields, t);
                b.readPos = b.pos;
                b.readRot = b.rot;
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
                        ++b.shapeVersion;
                    }
                }
            }
            break;
        }
    }
}

bool PhysicsWorld::Impl::UpdateCollider(ColliderState* cs) {
    // The scale is a function of the transforms' fields: while they are as kept, it is the one found then.
    BodyState* still = StillOnItsOwn(cs->body, *cs->transform) ? cs->body : nullptr;
    const Vector3* knownScale = still ? &still->stillScale : nullptr;
    if (still) still->stillSync = syncSerial;
    if (!KeyHolds(*cs->collider, cs->key, knownScale)) {
        ShapeKey key = KeyOf(*cs->collider, cs->key.type, knownScale);
        ++syncSerial;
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
        ++syncSerial;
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
    ++syncSerial;
    // Shapes and layers first: they can move colliders between bodies.
    std::vector<ColliderState*> list;
    list.reserve(colliders.size());
    for (auto& cs : colliders) list.push_back(cs.get());
    // Most colliders have not moved, and telling so is a few reads of objects all over memory: those of the
    // colliders a few places on are fetched while one is looked at.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 2 * kAhead < list.size()) __builtin_prefetch(list[i + 2 * kAhead]);
        if (i + kAhead < list.size()) {
            const ColliderState* next = list[i + kAhead];
            __builtin_prefetch(next->life.get());
            __builtin_prefetch(next->transform);
            __builtin_prefetch(next->body);
        }
        ColliderState* cs = list[i];
        if (cs->life->alive) UpdateCollider(cs);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + 2 * kAhead < bodies.size()) __builtin_prefetch(bodies[i + 2 * kAhead].get());
        if (i + kAhead < bodies.size()) {
            const BodyState& next = *bodies[i + kAhead];
            __builtin_prefetch(next.colliders.data());
            __builtin_prefetch(next.stillFields.data());
            __builtin_prefetch(next.rigidbody);
        }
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

