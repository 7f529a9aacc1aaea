/*
 * Registers a collider with the physics world of its object's scene while it is enabled, and finds
 * the rigid body it belongs to. Disabling or destroying it takes it out again through state_, and
 * the serial drawn at construction names it in the pair filters of PhysicsSettings.
 */
#include "platform/physics/Collider.h"


#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

Collider::~Collider() {
    if (state_) state_->world->RemoveCollider(state_, false);
    PhysicsSettings::ForgetCollider(serial_);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A registered collider answers from the world's own record, as long as the body's life token
    // still says alive; otherwise the parents are searched.
    if (state_ && state_->body && state_->body->rigidbody && state_->body->rbLife && state_->body->rbLife->alive)
        return state_->body->rigidbody;
    if (!gameObject()) return nullptr;
    // Asked at every trigger message: the walk is done again only once the objects' make-up has changed.
    if (parentsBodySerial_ == Object::structureSerial()) return parentsBody_;
    // Cleared first, since the loop runs only while it is null. Finding nothing is remembered too.
    parentsBody_ = nullptr;
    for (const Transform* t = &transform(); t && !parentsBody_; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && !rb->IsDestroying()) parentsBody_ = rb;
    parentsBodySerial_ = Object::structureSerial();
    return parentsBody_;
}

void Collider::OnEnable() {
    PhysicsSystem* sys = PhysicsSystem::Instance();
    PhysicsWorld* w = sys ? sys->WorldFor(gameObject()->scene(), true) : nullptr;
    if (w) w->impl().AddCollider(this);
}

void Collider::OnDisable() {
    if (state_) state_->world->RemoveCollider(state_, true);
}
