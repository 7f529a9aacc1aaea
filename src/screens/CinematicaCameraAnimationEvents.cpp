/*
 * Ties two clip events of the object's Animation to sounds: the running group plays without a
 * position, the fall plays at the camera's own place.
 */
#include "screens/CinematicaCameraAnimationEvents.h"

#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void CinematicaCameraAnimationEvents::Awake() {
    if (auto* anim = gameObject()->GetComponent<Animation>()) {
        anim->RegisterAnimationEvent(this, "StartRunning", [this] { StartRunning(); });
        anim->RegisterAnimationEvent(this, "FallInCemetery", [this] { FallInCemetery(); });
    }
}

// The callbacks hold this component and must not outlive it.
void CinematicaCameraAnimationEvents::OnDestroy() {
    if (auto* anim = gameObject()->GetComponent<Animation>()) anim->UnregisterAnimationEvents(this);
}

void CinematicaCameraAnimationEvents::StartRunning() {
    // With no group set, the event passes in silence.
    if (SoundManager* sound = SoundManager::Instance(); sound && !running.empty()) sound->PlaySound(running, 1.0f);
}

void CinematicaCameraAnimationEvents::FallInCemetery() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("fallBody2", transform().position());
}
