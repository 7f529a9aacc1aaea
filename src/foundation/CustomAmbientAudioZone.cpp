/*
 * Passes the player's entries and exits at a child object's trigger on to the owning ambience,
 * which does the counting.
 */
#include "foundation/CustomAmbientAudioZone.h"

#include "foundation/CustomAmbientAudio.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void CustomAmbientAudioZone::Start() {
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->isKinematic = true;
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->isTrigger = true;
}

// Other colliders are ignored, and while main is unset the event is dropped uncounted.
void CustomAmbientAudioZone::OnTriggerEnter(Collider* other) {
    if (main && other && other->CompareTag("Player")) main->OnEnterZone();
}

void CustomAmbientAudioZone::OnTriggerExit(Collider* other) {
    if (main && other && other->CompareTag("Player")) main->OnExitZone();
}
