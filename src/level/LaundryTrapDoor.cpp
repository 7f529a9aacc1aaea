/*
 * Touching the hatch turns it from a held body into a falling one, and its first collision with
 * anything but the player makes the noise that brings the main nun.
 */
#include "level/LaundryTrapDoor.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void LaundryTrapDoor::Touched(bool, bool, ZombieBehaviour*) {
    transform().SetPosition(transform().position() + positionVector);
    if (rb) {
        // A kinematic body ignores forces, so this must be cleared before the impulse.
        rb->isKinematic = false;
        rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        rb->AddForce(Vector3::down() * kDropImpulse, ForceMode::Impulse);
    }
    interactuable = false;
    MyController* body = PlayersManager::Current();
    auto* box = gameObject()->GetComponent<BoxCollider>();
    // Otherwise the falling box would collide with the player's controller.
    if (body && body->controller && box) Physics::IgnoreCollision(box, body->controller.get());
}

void LaundryTrapDoor::OnCollisionEnter(const Collision& c) {
    // A contact with the player leaves used false, so the later landing still counts.
    if (used || (c.gameObject && c.gameObject->tag == "Player")) return;
    used = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DAtPoint("fall_metal_trapdoor", transform().position());
    TestNunComesLaundry();
}

void LaundryTrapDoor::TestNunComesLaundry() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (nun && nunLaundryPos) nun->StartFollowingLastSeenCustomPosition(nunLaundryPos->transform().position());
}
