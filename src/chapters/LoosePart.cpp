/*
 * Detaches a part where it stands in the world, then enables its collider and hands its body to
 * physics; a missing component just skips its step.
 */
#include "chapters/LoosePart.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void LoosePart::Release(GameObject& part) {
    part.transform().SetParent(nullptr, true);
    if (auto* c = part.GetComponent<Collider>()) c->SetEnabled(true);
    if (auto* body = part.GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    }
}
