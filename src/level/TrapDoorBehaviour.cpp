/*
 * Lets a hatch fall open under physics and puts it back later. Touched releases it with a push,
 * the collision callbacks count what it touches, and FixedUpdate calls Land once it has tipped
 * over against something. Land and Reset switch `used`, the triggers and seeCollider in opposite
 * directions, so a change to one usually needs its counterpart in the other. Initialize stores the
 * pose to which Reset returns.
 */
#include "level/TrapDoorBehaviour.h"

#include "ai/EasyModeColliderBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/TrapDoorBodies.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kFlat = 0.02f;  // both axis products below this: it lies on its back
}

void TrapDoorBehaviour::Initialize() {
    // In dream mode the hatch is switched off altogether, and nothing below is set up.
    if (DreamModeManager::IsOn()) {
        gameObject()->SetActive(false);
        return;
    }
    trans = gameObject();
    used = false;
    originalPosition = transform().position();
    euler = transform().eulerAngles();
    TrapDoorBodies::SetFalling(*gameObject(), false);
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<BoxCollider>(), true);
    interactuable = true;
    if (trigger) trigger->SetEnabled(false);
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(false);
    if (seeCollider) seeCollider->DoEnable();
}

void TrapDoorBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    // Tested before the lock, so a coop hatch that can't be used yet names the chapter instead of
    // saying it is blocked.
    if (gallineroTrapdoor && !canUse) {
        MessagesManager::ShowNeedChapter(3);  // the chicken coop belongs to chapter 3
        return;
    }
    if (used || state == openState::CLOSED_BY_KEY) {
        MessagesManager::ShowMessage("blocked");
        return;
    }
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<BoxCollider>(), false);
    TrapDoorBodies::SetFalling(*gameObject(), true);
    // One push about the hatch's own right axis gives it the turn that FixedUpdate waits for.
    if (auto* rb = gameObject()->GetComponent<Rigidbody>()) rb->AddTorque(-transform().right() * kDropTorque, ForceMode::Impulse);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DFollowTransform("fall_metal_trapdoor_touch", transform());
}

void TrapDoorBehaviour::OnCollisionEnter(const Collision& c) {
    // The player is left out, so that a body brushing against the falling hatch doesn't pass for
    // the ground.
    if (c.gameObject && !c.gameObject->CompareTag("Player")) ++contacts_;
}

void TrapDoorBehaviour::OnCollisionExit(const Collision& c) {
    // Reset clears the count while contacts may still exist; the test for more than zero keeps
    // their late exits from making it negative.
    if (c.gameObject && !c.gameObject->CompareTag("Player") && contacts_ > 0) --contacts_;
}

void TrapDoorBehaviour::FixedUpdate() {
    if (used || contacts_ == 0) return;
    const Transform& t = transform();
    // The first product is the cosine of the tilt, so it falls below 0.02 at about 89 degrees from
    // upright. Negative values pass too, so a hatch turned right over also counts.
    if (Vector3::Dot(Vector3::up(), t.up()) < kFlat && Vector3::Dot(Vector3::forward(), t.forward()) < kFlat) Land();
}

void TrapDoorBehaviour::Land() {
    interactuable = false;
    // Keeps FixedUpdate from landing the hatch again at the next physics step, which would repeat
    // the sound and the noise.
    used = true;
    if (seeCollider) seeCollider->DoDisable();
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(true);
    const Vector3 at = transform().position();
    if (!audioOpen.empty())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(audioOpen, at);
    NunsManager::OnDidNoiseWithObject(at, kLandedNoise);
    if (trigger) trigger->SetEnabled(true);
}

// A nun walking back through the open hatch puts it up again, unless she is after the player.
void TrapDoorBehaviour::OnTriggerStay(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Nun")) return;
    ZombieBehaviour* nun = other->gameObject()->GetComponentInParent<ZombieBehaviour>();
    const int mode = VariablesGlobales::difficultyMode;
    // On these two difficulties a nun never puts the hatch back, so it stays open after landing.
    if (!nun || VariablesGlobales::IsDifficulty(mode, Difficulty::EASY) || VariablesGlobales::IsDifficulty(mode, Difficulty::GHOST))
        return;
    using N = ZombieBehaviour::NunState;
    const bool crawling = nun->animState == ZombieBehaviour::ZombieAnimation::CRAWL;
    // `used` limits this to a hatch that has landed; one still falling is left alone.
    if (used && !nun->canSeePlayer && !crawling && nun->state != N::FOLLOWING_PLAYER &&
        nun->state != N::FOLLOWING_LAST_SEEN_POSITION)
        Reset();
}

void TrapDoorBehaviour::Reset() {
    // The fall is ended before the pose is restored, or the hatch would drop again from its old
    // place.
    TrapDoorBodies::SetFalling(*gameObject(), false);
    auto* box = gameObject()->GetComponent<BoxCollider>();
    if (box) box->isTrigger = false;
    TrapDoorBodies::SetCollisions(box, true);
    transform().SetPosition(originalPosition);
    transform().SetEulerAngles(euler);
    used = false;
    // With `used` false again FixedUpdate reads this count, so contacts from the last fall mustn't
    // carry over.
    contacts_ = 0;
    interactuable = true;
    if (trigger) trigger->SetEnabled(false);
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(false);
    if (seeCollider) seeCollider->DoEnable();
}
