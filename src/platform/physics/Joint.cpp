/*
 * Hands a joint to the physics world of its object's scene when enabled and takes it out through
 * state_ when disabled or destroyed; without a physics system, enabling does nothing.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

Joint::~Joint() {
    if (state_) state_->world->RemoveJoint(state_);
}

void Joint::OnEnable() {
    PhysicsSystem* sys = PhysicsSystem::Instance();
    PhysicsWorld* w = sys ? sys->WorldFor(gameObject()->scene(), true) : nullptr;
    if (w) w->impl().AddJoint(this);
}

void Joint::OnDisable() {
    if (state_) state_->world->RemoveJoint(state_);
}
