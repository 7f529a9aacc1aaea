/*
 * Saves ragdoll bones' local poses, puts them back, and switches the bones between physics and
 * animation. StoreAll has to run before RestoreAll, or the bones go to default poses. Explode
 * needs SetKinematic(bones, false) first, because kinematic bodies do not react to forces.
 * Elements without a body are skipped.
 */
#include "ai/RagDollElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void RagDollElement::Store() {
    if (!rb) return;
    const Transform& t = rb->transform();
    localpos = t.localPosition;
    localeuler = t.localEulerAngles();
}

void RagDollElement::Restore() {
    if (!rb) return;
    // Physics must let go of the bone before its pose is written, or the simulation could move it
    // again.
    rb->isKinematic = true;
    rb->velocity = Vector3::zero();
    rb->angularVelocity = Vector3::zero();
    Transform& t = rb->transform();
    t.SetLocalEulerAngles(localeuler);
    t.localPosition = localpos;
}

void RagDollElement::StoreAll(std::vector<RagDollElement>& bones) {
    for (RagDollElement& b : bones) b.Store();
}

void RagDollElement::RestoreAll(std::vector<RagDollElement>& bones) {
    for (RagDollElement& b : bones) b.Restore();
}

void RagDollElement::SetKinematic(std::vector<RagDollElement>& bones, bool kinematic) {
    for (RagDollElement& b : bones)
        if (b.rb) b.rb->isKinematic = kinematic;
}

void RagDollElement::Explode(std::vector<RagDollElement>& bones, float force, const Vector3& point, float radius,
                             float upwardsModifier) {
    for (RagDollElement& b : bones)
        if (b.rb) b.rb->AddExplosionForce(force, point, radius, upwardsModifier, ForceMode::Impulse);
}
