/*
 * Ties the clip events "Hit1" and "Hit2" of the object's Animation to 3D sounds played at its
 * position, from Awake until OnDestroy.
 */
#include "screens/BroomAnimationEvents.h"

#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void BroomAnimationEvents::Awake() {
    if (auto* anim = gameObject()->GetComponent<Animation>()) {
        anim->RegisterAnimationEvent(this, "Hit1", [this] { Hit1(); });
        anim->RegisterAnimationEvent(this, "Hit2", [this] { Hit2(); });
    }
}

// The registered callbacks hold this component, so they are taken off before it goes.
void BroomAnimationEvents::OnDestroy() {
    if (auto* anim = gameObject()->GetComponent<Animation>()) anim->UnregisterAnimationEvents(this);
}

void BroomAnimationEvents::Hit1() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("broom_hit3", transform().position());
}

void BroomAnimationEvents::Hit2() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("broom_hit1", transform().position());
}
