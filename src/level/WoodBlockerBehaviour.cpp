/*
 * Pushes the board out of the passage when it is touched and CanFall allows it, then lets the
 * player through; each collision it reports asks for the fall sound.
 */
#include "level/WoodBlockerBehaviour.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void WoodBlockerBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (!CanFall()) return;
    used = true;
    interactuable = false;
    if (colliderBlocking) colliderBlocking->SetActive(false);
    // The body must be dynamic before the impulse, since a kinematic one ignores forces. Without a
    // body the board is still shifted and the passage still opens.
    Rigidbody* rb = MakeDynamic();
    if (rb) rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    transform().SetPosition(transform().position() + addPosition);
    if (rb) rb->AddForce(force, ForceMode::Impulse);
    LetThePlayerThrough();
}

void WoodBlockerBehaviour::OnCollisionEnter(const Collision&) { FallSound(true); }
