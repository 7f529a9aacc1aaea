#include "player/PlayerRagDollPart.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

// The physics reports velocities, not impulses: the impulse of the contact is taken as the part's mass
// times the speed at which the two met.
void PlayerRagDollPart::OnCollisionEnter(const Collision& c) {
    const Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
    const float impulse = c.relativeVelocity.magnitude() * (body ? body->mass : 1.0f);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound3DAtPoint("fallBody2", transform().position(), VolumeFor(impulse));
}
