/*
 * Carries a component's forces, moves and pose queries to its Bullet body through `state_`, which
 * is set while the body is registered in a world. Enabling registers it; disabling or destruction
 * removes it. The direct force calls share one path: sync the fields into Bullet, wake the body,
 * apply, then read the velocities back. Moves are recorded for a later step, and without a state
 * both moves and pose queries fall back to the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// The body with this component's latest fields applied, or null (with a debug line) when it is not simulated.
btRigidBody* Live(Rigidbody& rb, BodyState* state, const char* what) {
    if (!state) {
        Log::Debug("Rigidbody", std::string(what) + " on " + rb.gameObject()->name + ", which is not simulated");
        return nullptr;
    }
    // Has to come before the force: Readback later overwrites the velocity fields from Bullet, so
    // a velocity written just before AddForce would otherwise be lost.
    state->world->SyncBody(*state, false);
    // A kinematic body gives null too, without a log line, so force calls on it do nothing.
    return state->kinematic ? nullptr : state->rigid();
}

// Refreshes the public velocity fields after a call changed Bullet's velocities at once.
void Readback(Rigidbody& rb, BodyState& s) {
    rb.velocity = s.velocity = FromBt(s.rigid()->getLinearVelocity());
    rb.angularVelocity = s.angularVelocity = FromBt(s.rigid()->getAngularVelocity());
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (state_) state_->world->RemoveRigidbody(state_);
}

void Rigidbody::OnEnable() {
    PhysicsSystem* sys = PhysicsSystem::Instance();
    PhysicsWorld* w = sys ? sys->WorldFor(gameObject()->scene(), true) : nullptr;
    if (w) w->impl().AddRigidbody(this);
}

void Rigidbody::OnDisable() {
    if (state_) state_->world->RemoveRigidbody(state_);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = Live(*this, state_, "AddForce");
    if (!b) return;
    btVector3 f = ToBt(force);
    // Bullet divides by mass, so the mass-free modes multiply by it first: mass 2 and acceleration
    // 3 give force 6, and 6 / 2 is 3 again. The floor keeps the factor above zero.
    float m = std::max(state_->mass, 1e-4f);
    // Bullet does not integrate a sleeping body, so without this the push would not move it.
    b->activate(true);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * m); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->applyCentralImpulse(f * m); break;
    }
    // Impulses change the velocity at once; the two force modes accumulate until the step, so they
    // leave it as it was.
    Readback(*this, *state_);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(transform().rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* b = Live(*this, state_, "AddForceAtPosition");
    if (!b) return;
    btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes, not a world point.
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    float m = std::max(state_->mass, 1e-4f);
    b->activate(true);
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * m, rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(f * m, rel); break;
    }
    Readback(*this, *state_);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = Live(*this, state_, "AddTorque");
    if (!b) return;
    btVector3 t = ToBt(torque);
    b->activate(true);
    // The mass-free modes turn the value into a torque through the body's inertia.
    btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->applyTorque(inertia * t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        // Added directly, so inertia plays no part; the angular factor drops the change on locked
        // axes.
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    Readback(*this, *state_);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!state_) {
        Log::Debug("Rigidbody", "AddExplosionForce on " + gameObject()->name + ", which is not simulated");
        return;
    }
    // Nearest point of the body's colliders; the body's own position when it has none.
    Vector3 at = transform().position();
    // Negative means no collider measured yet; a squared distance is never below 0.
    float best = -1;
    for (ColliderState* cs : state_->colliders) {
        Vector3 p = cs->collider->ClosestPoint(explosionPosition);
        float d = (p - explosionPosition).sqrMagnitude();
        if (best < 0 || d < best) {
            best = d;
            at = p;
        }
    }
    float distance = Vector3::Distance(at, explosionPosition);
    float scale = 1.0f;
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        // Radius 10 and distance 4 give 1 - 0.4 = 0.6 of the force; at exactly 10 nothing is left.
        scale = 1.0f - distance / explosionRadius;
    }
    Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 dir = (transform().position() - from).normalized();
    // A unit vector has squared length 1, so less than 0.5 means the body sits on `from` and has
    // no direction; it is pushed straight up.
    if (dir.sqrMagnitude() < 0.5f) dir = Vector3::up();
    AddForceAtPosition(dir * (explosionForce * scale), at, mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!state_) {
        transform().SetPosition(p);
        return;
    }
    state_->hasMovePosition = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!state_) {
        transform().SetRotation(q);
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = q.normalized();
}

Vector3 Rigidbody::position() const {
    return state_ ? FromBt(state_->rigid()->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return state_ ? FromBt(state_->rigid()->getWorldTransform().getRotation()) : transform().rotation();
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body never counts as asleep, whatever Bullet's state says.
    return state_ && !state_->kinematic && state_->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state_) state_->rigid()->activate(true);
}
