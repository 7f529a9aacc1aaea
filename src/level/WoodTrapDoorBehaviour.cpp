/*
 * Runs a wooden hatch through one cycle: standing, pushed out by the first touch, and put back by
 * Reset. The used flag blocks further touches in between. The nun's entrance trigger and the see
 * collider are kept opposite: standing has the trigger off and the collider enabled, fallen the
 * reverse. Initialize must run before Reset, because it records the pose that Reset restores.
 */
#include "level/WoodTrapDoorBehaviour.h"

#include "ai/EasyModeColliderBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "level/TrapDoorBodies.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/LadderBehaviour.h"

void WoodTrapDoorBehaviour::Initialize() {
    // In dream mode the hatch is gone, though it is set up all the same.
    if (DreamModeManager::IsOn()) gameObject()->SetActive(false);
    trans = gameObject();
    used = false;
    // Recorded while the hatch still stands; Reset has no other source for the pose.
    originalPosition = transform().position();
    euler = transform().eulerAngles();
    interactuable = true;
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<Collider>(), true);
    TrapDoorBodies::SetFalling(*gameObject(), false);
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(false);
    if (seeCollider) seeCollider->DoEnable();
}

void WoodTrapDoorBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (used) return;
    interactuable = false;
    used = true;
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(true);
    if (seeCollider) seeCollider->DoDisable();
    // Collisions go off before the hatch turns dynamic and shifts, so it cannot shove the player
    // or the nun on its way out.
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<Collider>(), false);
    TrapDoorBodies::SetFalling(*gameObject(), true);
    transform().SetPosition(transform().position() + startMovement);
    // Comes after SetFalling, because an impulse has no effect on a kinematic body.
    if (auto* rb = gameObject()->GetComponent<Rigidbody>()) rb->AddForce(forceVector, ForceMode::Impulse);
    ZombieBehaviour* nun = NunsManager::MainNun();
    // The ladder's link is switched on unless the main nun is a DOG; with no main nun at all it is
    // switched on too.
    if (!(nun && nun->specialBehaviour == SpecialBehaviour::DOG) && ladder && ladder->nodelink) ladder->nodelink->SetActive(true);
}

// A knock of the board: its impulse is its mass times the speed it met the other with.
void WoodTrapDoorBehaviour::OnCollisionEnter(const Collision& c) {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    // A body of mass 2 meeting the floor at 0.2 m/s gives 0.4 and is heard; mass 1 at the same
    // speed gives 0.2 and stays silent. Without a body the mass counts as 1.
    const float impulse = c.relativeVelocity.magnitude() * (rb ? rb->mass : 1.0f);
    if (impulse <= kKnockImpulse) return;
    NunsManager::AddNoise(transform().position(), kKnockNoise);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DFollowTransform("wood_trapdoor", transform());
}

void WoodTrapDoorBehaviour::Reset() {
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<Collider>(), true);
    // Made kinematic before it is moved, so gravity and leftover speed do not carry it away from
    // the restored pose.
    TrapDoorBodies::SetFalling(*gameObject(), false);
    transform().SetPosition(originalPosition);
    transform().SetEulerAngles(euler);
    used = false;
    interactuable = true;
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(false);
    if (seeCollider) seeCollider->DoEnable();
}
