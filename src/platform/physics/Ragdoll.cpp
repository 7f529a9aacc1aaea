/*
 * Snapshots the rigid bodies under an object, then switches, resets or pushes them as a group.
 * Capture fills the list the other methods walk, so before it they do nothing, and bodies added
 * later are missed until it runs again.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void Ragdoll::Capture() {
    bones_.clear();
    // Depth first from this object: every parent bone comes before its children.
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        Transform& t = rb->transform();
        bones_.push_back({rb, t.localPosition, t.localRotation});
    }
}

void Ragdoll::SetKinematic(bool kinematic) {
    for (auto& b : bones_) {
        Rigidbody* rb = b.body.get();
        // A bone whose body is gone is skipped; the others are still handled.
        if (!rb) continue;
        rb->isKinematic = kinematic;
        // Cleared whichever way the switch goes, so a fall starts from rest.
        rb->velocity = Vector3::zero();
        rb->angularVelocity = Vector3::zero();
    }
}

void Ragdoll::SetCollidersEnabled(bool on) {
    for (auto& b : bones_)
        if (Rigidbody* rb = b.body.get())
            for (Collider* c : rb->gameObject()->GetComponents<Collider>()) c->SetEnabled(on);
}

void Ragdoll::RestorePose() {
    for (auto& b : bones_) {
        Rigidbody* rb = b.body.get();
        if (!rb) continue;
        rb->transform().localPosition = b.localPosition;
        rb->transform().localRotation = b.localRotation;
        // Without this a restored bone would keep the speed of its fall.
        rb->velocity = Vector3::zero();
        rb->angularVelocity = Vector3::zero();
    }
}

void Ragdoll::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                ForceMode mode) {
    for (auto& b : bones_)
        if (Rigidbody* rb = b.body.get()) rb->AddExplosionForce(force, position, radius, upwardsModifier, mode);
}
