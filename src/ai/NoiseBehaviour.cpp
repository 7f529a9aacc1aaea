/*
 * Drives a prop through one fall: Start records its place, a touch of the trigger hands it to
 * physics, and its impacts then alert the nuns and play a sound. The used flag blocks a second
 * fall until Reset clears it. Reset depends on the position that Start saved.
 */
#include "ai/NoiseBehaviour.h"

#include "ai/NunsManager.h"
#include "chapters/DreamModeManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kLoudImpactSpeed = 0.5f;  // vertical relative speed an impact must pass to be heard, m/s
}

void NoiseBehaviour::Start() { startPos = transform().position(); }

void NoiseBehaviour::OnTriggerEnter(Collider* other) {
    const GameObject* go = other->gameObject();
    if (go->CompareTag("Player") || go->CompareTag("Takeable")) Fall();
}

void NoiseBehaviour::Fall() {
    if (DreamModeManager::IsOn() || used) return;
    used = true;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) {
        body->collisionDetectionMode = CollisionDetectionMode::Discrete;
        body->isKinematic = false;
    }
    // The trigger has done its work once the prop falls; Reset switches it on again.
    if (triggerCol) triggerCol->SetEnabled(false);
}

// Every loud contact counts, bounces included.
void NoiseBehaviour::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject->CompareTag("Player") || collision.gameObject->CompareTag("Nun")) return;
    // Only the signed vertical part counts: 0.8 is heard, while 0.5, a negative value or a purely
    // sideways knock is not.
    if (collision.relativeVelocity.y <= kLoudImpactSpeed) return;
    // A collision reported without contact points falls back to the prop's own position.
    const Vector3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    NunsManager::OnDidNoiseWithObject(at, noiseDistance);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(fallSound, transform().position(), 1.0f);
}

void NoiseBehaviour::Reset() {
    // A draw of 0.5 or less leaves everything as it is, so a fallen prop stays down and silent to
    // the trigger.
    if (Random::value() <= 0.5f) return;
    used = false;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) {
        body->collisionDetectionMode = CollisionDetectionMode::Discrete;
        // Taken out of physics before the move, so gravity doesn't pull it off its spot again.
        body->isKinematic = true;
    }
    transform().SetPosition(startPos);
    if (triggerCol) triggerCol->SetEnabled(true);
}
