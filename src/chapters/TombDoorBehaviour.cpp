/*
 * Opens a coffin lid: a touch lifts it with a tween, and the end of the tween hands it to physics
 * with a random push. The used flag blocks a second opening until Reset. Hard collisions are
 * reported as noise to the nuns and played as a sound. Initialize stores the pose that Reset
 * restores, so it has to run while the lid still lies in place.
 */
#include "chapters/TombDoorBehaviour.h"

#include "ai/NunsManager.h"
#include "chapters/ChildTombStonePosition.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "level/TrapDoorBodies.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kCemeteryChapter = 6;

bool CemeteryCompleted() {
    TvBehaviour* tv = TvBehaviour::instance;
    // Chapter 6 sits at index 5; the size is tested first, so a shorter list reads as not
    // completed.
    return tv && tv->chapters.size() >= kCemeteryChapter && tv->chapters[kCemeteryChapter - 1].completed;
}
}  // namespace

void TombDoorBehaviour::Initialize() {
    used = false;
    originalPosition = transform().position();
    euler = transform().eulerAngles();
    interactuable = true;
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<Collider>(), true);
    TrapDoorBodies::SetFalling(*gameObject(), false);
}

void TombDoorBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    // A linked tomb that is still touchable is not dug out yet, so the touch is ignored; a lid
    // with no tomb opens at once.
    if (used || (tomb && tomb->interactuable)) return;
    interactuable = false;
    used = true;
    OpenTomb();
}

void TombDoorBehaviour::OpenTomb() {
    if (!CemeteryCompleted()) CheckPuzzleTomb();
    Tweens::DOMoveY(&transform(), transform().position().y + kLift, kLiftSeconds)->SetEase(openAnimType)->OnComplete([this] {
        TrapDoorBodies::SetCollisions(gameObject()->GetComponent<Collider>(), false);
        TrapDoorBodies::SetFalling(*gameObject(), true);
        // A draw of 0.5 or less pushes against forceVector, a higher one along it.
        if (auto* rb = gameObject()->GetComponent<Rigidbody>())
            rb->AddForce(Random::value() <= 0.5f ? -forceVector : forceVector, ForceMode::Impulse);
    });
}

void TombDoorBehaviour::CheckPuzzleTomb() {
    if (!tomb || !tomb->currentTomb || !tomb->currentTomb->body) return;
    // The body's component marks the puzzle tomb; ChildTombItem::Initialize looks for the same one
    // when it places the ground stone.
    if (tomb->currentTomb->body->GetComponent<ChildTombStonePosition>())
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
}

// A knock of the lid: its impulse is its mass times the speed it met the other with.
void TombDoorBehaviour::OnCollisionEnter(const Collision& c) {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    // A lid of mass 2 met at 0.2 gives 0.4, over the 0.3 limit, and is heard; met at 0.1 it gives
    // 0.2 and stays silent. Without a Rigidbody the mass counts as 1.
    const float impulse = c.relativeVelocity.magnitude() * (rb ? rb->mass : 1.0f);
    if (impulse <= kKnockImpulse) return;
    NunsManager::AddNoise(transform().position(), kKnockNoise);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("wood_trapdoor", transform().position());
}

void TombDoorBehaviour::Reset() {
    TrapDoorBodies::SetCollisions(gameObject()->GetComponent<Collider>(), true);
    TrapDoorBodies::SetFalling(*gameObject(), false);
    transform().SetPosition(originalPosition);
    transform().SetEulerAngles(euler);
    used = false;
    interactuable = true;
}
