/*
 * Passes one capsule contact through a row of early returns, so that only a slow, non-kinematic
 * body receives the force.
 */
#include "ai/NunPush.h"

#include "level/PushBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"

void NunPush::OnContact(const ControllerColliderHit& hit, const Vector3& forward) {
    Collider* other = hit.collider;
    if (!other || other->CompareTag("Touchable")) return;
    Rigidbody* body = other->attachedRigidbody();
    if (!body || body->isKinematic) return;
    if (body->velocity.magnitude() >= kBelowSpeed) return;
    body->AddForceAtPosition(forward.normalized() * kForce, hit.point, ForceMode::Force);
    // Reached only after the push, so a prop already moving at 0.3 m/s or faster is not told.
    if (other->CompareTag("Pushable"))
        if (auto* push = other->gameObject()->GetComponent<PushBehaviour>()) push->ContactWithNun();
}
