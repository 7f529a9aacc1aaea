// Registration and body bookkeeping: which Bullet object each collider lives in (a static collider, a trigger,
// a controller's capsule, or a child of its rigid body's compound) and moving colliders between them.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// Every object joins with the same group and a mask of all bits, so Bullet's group test passes
// each pair (1 & -1 = 1). Layers are held per body in BodyState instead.
constexpr int kGroup = 1;
constexpr int kMask = -1;
}  // namespace

// ---- Impl: bodies ----

std::unique_ptr<BodyState> PhysicsWorld::Impl::NewBody(BodyKind kind) {
    auto b = std::make_unique<BodyState>();
    b->kind = kind;
    b->world = this;
    b->id = nextId++;
    return b;
}

// `layerBits` is the union over the body's colliders: children on layers 0 and 3 give 1 | 8 = 9.
// `layer` is a single number: a rigid body takes it from its own object, the other kinds from
// their first collider.
void PhysicsWorld::Impl::UpdateLayerBits(BodyState& b) {
    ++structure;
    b.layerBits = 0;
    for (ColliderState* cs : b.colliders) b.layerBits |= 1 << cs->layer;
    if (b.kind == BodyKind::Rigid) b.layer = LayerOf(*b.rigidbody);
    else if (!b.colliders.empty()) b.layer = b.colliders.front()->layer;
}

void PhysicsWorld::Impl::AddToBullet(BodyState& b) {
    ++structure;
    if (b.inWorld) return;
    if (b.kind == BodyKind::Rigid) world.addRigidBody(b.rigid(), kGroup, kMask);
    else world.addCollisionObject(b.object.get(), kGroup, kMask);
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromBullet(BodyState& b) {
    ++structure;
    if (!b.inWorld) return;
    if (b.kind == BodyKind::Rigid) world.removeRigidBody(b.rigid());
    else world.removeCollisionObject(b.object.get());
    b.inWorld = false;
}

// Taking the object out of Bullet drops its pairs, and putting it back lets them form anew under
// the current rules. A body not in the world stays out, so RebuildCompound can run on one that is
// still being set up.
void PhysicsWorld::Impl::Refresh(BodyState& b) {
    if (!b.inWorld) return;
    RemoveFromBullet(b);
    AddToBullet(b);
    // Its contacts went with its pairs; Bullet finds them again only for a pair with an awake side.
    if (b.dynamic()) b.object->activate(true);
}

void PhysicsWorld::Impl::DestroyBody(BodyState* b) {
    // Constraints go first, while the Bullet body they refer to still exists.
    for (auto& js : joints)
        if (js->a == b || js->b == b) DestroyConstraint(*js);
    RemoveFromBullet(*b);
    for (ColliderState* cs : b->colliders) {
        cs->body = nullptr;
        cs->child = -1;
    }
    // This frees the BodyState, so `b` dangles afterwards for every caller.
    std::erase_if(bodies, [b](auto& p) { return p.get() == b; });
}

// Gives one collider a Bullet object of its own. `child` stays -1 because there is no compound to
// index. Without a shape no body is made and `cs.body` stays null, so callers must allow for that.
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
        // The token tells RelinkTriggers whether this rigid body still exists without touching the
        // component itself.
        if (b->rigidbody) b->rbLife = b->rigidbody->lifeToken();
        flags |= b->rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // A trigger that follows a rigid body must stay awake, as Bullet lets objects fall asleep
        // and skips pairs in which both sides sleep.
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
    // Colliders and layer bits are filled in before the object enters the world, since Bullet can
    // look for pairs as soon as it is added.
    UpdateLayerBits(*b);
    AddToBullet(*b);
    bodies.push_back(std::move(b));
}

// Walks from the collider's own object up through its parents. A Rigidbody that has no state in
// this world is passed over and the walk goes on, which is why adding and removing a body set or
// clear that state before asking.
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
    ++structure;
    cs.body = &body;
    body.colliders.push_back(&cs);
    RebuildCompound(body);
}

// A rigid body outlives the loss of a collider and is rebuilt around the rest. The other kinds
// exist for one collider only, so they are destroyed, which also clears the collider's `body` and
// `child`.
void PhysicsWorld::Impl::DetachFromBody(ColliderState& cs) {
    ++structure;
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

// Builds the compound afresh from `b.colliders`, so child i is always collider i. Contacts report
// the child index and are mapped back through it, so any change to that list must be followed by a
// rebuild. Each listed collider needs a shape.
void PhysicsWorld::Impl::RebuildCompound(BodyState& b) {
    ++structure;
    btRigidBody* rb = b.rigid();
    btTransform rbPose = rb->getWorldTransform();
    btTransform inv = rbPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderState* cs = b.colliders[i];
        cs->child = static_cast<int>(i);
        // The collider's pose as seen from the body: with an unturned body at (0, 1, 0) and a
        // collider at (2, 1, 0), the child sits at (2, 0, 0).
        cs->localPose = inv * ColliderPose(*cs);
        compound->addChildShape(cs->localPose, cs->shape.get());
    }
    if (b.colliders.empty()) {
        // Bullet's body needs some shape even without colliders, so a small sphere stands in and
        // also supplies the inertia.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        rb->setCollisionShape(b.placeholder.get());
    } else {
        rb->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);  // the old compound goes only after Bullet let go of it
    // The trigger tests reuse their last result while shapes and poses match. A shape's address
    // can come back after its memory is freed, so the version marks the change.
    ++b.shapeVersion;
    UpdateLayerBits(b);
    UpdateMass(b);
    Refresh(b);
    dirty = true;
}

void PhysicsWorld::Impl::UpdateMass(BodyState& b) {
    btRigidBody* rb = b.rigid();
    // Bullet reads mass 0 as immovable. That is wanted for a kinematic body, while for others the
    // mass is raised to at least 0.0001 so that a mass of 0 still gives a body that moves.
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

// Run after a rigid body comes or goes, since that can change which one each trigger follows. Only
// triggers whose answer changed are refiled.
void PhysicsWorld::Impl::RelinkTriggers() {
    ++structure;
    for (auto& b : bodies) {
        if (b->kind != BodyKind::Trigger) continue;
        Rigidbody* now = NearestRigidbody(*b->colliders.front()->collider);
        // An equal address is not enough: a new Rigidbody may sit where a destroyed one was, so
        // the old token must be alive too. With no body before or now, there is no token to read.
        if (now == b->rigidbody && (!now || b->rbLife->alive)) continue;
        b->rigidbody = now;
        b->rbLife = now ? now->lifeToken() : nullptr;
        int flags = b->object->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        flags |= now ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        b->object->setCollisionFlags(flags);
        // setActivationState cannot leave DISABLE_DEACTIVATION, so the way back to normal sleeping
        // has to be forced.
        if (now) b->object->setActivationState(DISABLE_DEACTIVATION);
        else b->object->forceActivationState(ACTIVE_TAG);
        Refresh(*b);
    }
}

// ---- Impl: registration ----

void PhysicsWorld::Impl::AddCollider(Collider* c, uint64_t id) {
    // A collider that already has a state is left as it is, so registering twice does no harm.
    if (PhysicsAccess::State(*c)) return;
    auto owned = std::make_unique<ColliderState>();
    ColliderState& cs = *owned;
    cs.collider = c;
    cs.transform = &c->transform();
    cs.life = c->lifeToken();
    cs.world = this;
    // A non-zero `id` from the caller is kept; otherwise the next number is drawn from the counter
    // that bodies share. Contact pairs are keyed and sorted by these ids, so they also settle the
    // order of messages.
    cs.id = id ? id : nextId++;
    cs.key = KeyOf(*c, TypeOf(*c));
    cs.layer = LayerOf(*c);
    BuildShape(cs);
    colliders.push_back(std::move(owned));
    PhysicsAccess::State(*c) = &cs;
    dirty = true;

    // The order of the tests matters: a trigger box below a rigid body gets an object of its own
    // here and never joins the compound, and a controller stays separate even if its object has a
    // Rigidbody.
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
    std::vector<PhysicsContacts::PairExit> gone = contacts.Release(cs);
    DetachFromBody(*cs);
    Collider* c = cs->collider;
    // Both values are read now because the next line frees `cs`.
    bool alive = cs->life->alive;
    std::erase_if(colliders, [cs](auto& p) { return p.get() == cs; });
    if (alive) PhysicsAccess::State(*c) = nullptr;
    dirty = true;
    // The collider is still a whole object here (its OnDisable is running), so both sides hear it leave.
    if (sendExits) contacts.SendExits(gone);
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
    // Bullet sets the world's gravity on a body each time it is added, and Refresh adds bodies
    // again and again; this flag keeps it from doing so.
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
    // Must come before the search below, as NearestRigidbody accepts only bodies that have a
    // state.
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
    // A collider may come from a static object, which is destroyed, or from a body higher up. With
    // A above B above a collider, adding B takes the collider out of A's compound, which is
    // rebuilt without it.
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
    // The body is not in the world yet, so the Refresh inside does nothing, and AddToBullet files
    // it once with its final shape.
    RebuildCompound(b);
    ApplyBodySettings(b);
    AddToBullet(b);
    RelinkTriggers();
}

void PhysicsWorld::Impl::RemoveRigidbody(BodyState* b) {
    Rigidbody* rbc = b->rigidbody;
    // Cleared first so that NearestRigidbody passes over this body when its colliders look for a
    // new home.
    if (b->rbLife->alive) PhysicsAccess::State(*rbc) = nullptr;
    // Copied because DestroyBody frees `b` along with its list.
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

// Refiles the bodies on either layer, so that their pairs are formed again under the changed
// matrix.
void PhysicsWorld::Impl::RefreshLayers(int layerA, int layerB) {
    for (auto& b : bodies)
        if (b->layer == layerA || b->layer == layerB) Refresh(*b);
}

// Does nothing for a collider that is not registered, belongs to another world, or has no body
// because its mesh is empty.
void PhysicsWorld::Impl::RefreshCollider(Collider* c) {
    if (ColliderState* cs = PhysicsAccess::State(*c); cs && cs->world == this && cs->body) Refresh(*cs->body);
}

