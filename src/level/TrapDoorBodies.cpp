/*
 * Switches a hatch between standing and falling. One function turns its collisions with the player
 * and the main nun on or off, the other changes how its own body moves; neither calls the other,
 * so a caller that drops or restores a hatch needs both.
 */
#include "level/TrapDoorBodies.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void TrapDoorBodies::SetCollisions(Collider* hatch, bool collide) {
    if (!hatch) return;
    // IgnoreCollision takes the opposite sense, hence the negation. Only the body under control at
    // this moment is affected.
    if (MyController* body = PlayersManager::Current(); body && body->controller)
        Physics::IgnoreCollision(hatch, body->controller.get(), !collide);
    // The true argument includes inactive children, so parts that are switched off now are covered
    // too.
    if (ZombieBehaviour* nun = NunsManager::MainNun())
        for (Collider* part : nun->gameObject()->GetComponentsInChildren<Collider>(true))
            Physics::IgnoreCollision(hatch, part, !collide);
}

bool TrapDoorBodies::SetFalling(GameObject& hatch, bool falling) {
    auto* rb = hatch.GetComponent<Rigidbody>();
    if (!rb) return false;
    rb->isKinematic = !falling;
    // Continuous detection keeps a fast, thin hatch from passing through the floor between two
    // physics steps.
    rb->collisionDetectionMode = falling ? CollisionDetectionMode::ContinuousDynamic : CollisionDetectionMode::Discrete;
    return true;
}
