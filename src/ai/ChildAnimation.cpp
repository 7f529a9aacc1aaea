/*
 * Reacts to named events in a child's animation clips with speed changes, short slides and sounds
 * placed in the world. Start finds the child on the parent object, takes the clips from its own
 * object or else from the child, and registers one handler per event name. The handlers test for a
 * missing child themselves, since clips can be found without one.
 */
#include "ai/ChildAnimation.h"

#include <cmath>

#include "ai/ChildBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void ChildAnimation::Start() {
    if (Transform* parent = transform().parent()) child = parent->gameObject()->GetComponent<ChildBehaviour>();
    Animation* clips = gameObject()->GetComponent<Animation>();
    if (!clips && child) clips = child->anim.get();
    if (!clips) return;
    const std::pair<const char*, void (ChildAnimation::*)()> events[] = {
        {"StartStep", &ChildAnimation::StartStep}, {"EndStep", &ChildAnimation::EndStep},
        {"SitToStandup", &ChildAnimation::SitToStandup}, {"StandupToSit", &ChildAnimation::StandupToSit},
        {"Brush", &ChildAnimation::Brush}, {"Iron", &ChildAnimation::Iron},
    };
    // The table is local to Start, so the lambda keeps its own copy of the method pointer.
    for (const auto& [name, method] : events) clips->RegisterAnimationEvent(this, name, [this, m = method] { (this->*m)(); });
}

void ChildAnimation::StartStep() {
    if (child && modifySpeed) child->maxSpeed = child->walkSpeed;
}

void ChildAnimation::EndStep() {
    // StartStep sets walkSpeed and this sets walkSpeedSlow. With both at their default of 0.8 the
    // pace stays even.
    if (child && modifySpeed) child->maxSpeed = child->walkSpeedSlow;
    MyController* player = PlayersManager::instance ? PlayersManager::instance->GetCurrentController() : PlayersManager::Current();
    // Only height counts: a player 3 m above hears nothing, one 1 m above does.
    if (!player || std::fabs(player->transform().position().y - transform().position().y) >= kStepHeard) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound3DAtPoint("child_step", child ? child->feetPosition() : transform().position());
}

void ChildAnimation::SitToStandup() {
    if (!child) return;
    // Stops the agent from steering against the tween; nothing here turns it on again.
    child->canMove = false;
    Transform& t = child->transform();
    Tweens::DOMove(&t, t.position() - t.forward().normalized() * kSitShift, kSitTime);
}

void ChildAnimation::StandupToSit() {
    if (!child) return;
    Transform& t = child->transform();
    Tweens::DOMove(&t, t.position() + t.forward().normalized() * kSitShift, kSitTime);
}

void ChildAnimation::Brush() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("child_brush", transform().position());
}

void ChildAnimation::Iron() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("child_iron", transform().position());
}
