/*
 * Ties the clip event "PopUpTV" to a sound for as long as this object lives.
 */
#include "chapters/TvAnimationEvents.h"

#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void TvAnimationEvents::Awake() {
    if (auto* anim = gameObject()->GetComponent<Animation>()) anim->RegisterAnimationEvent(this, "PopUpTV", [this] { PopUpTV(); });
}

void TvAnimationEvents::OnDestroy() {
    // The registered callback holds this object's pointer, so it has to go before the object does.
    if (auto* anim = gameObject()->GetComponent<Animation>()) anim->UnregisterAnimationEvents(this);
}

void TvAnimationEvents::PopUpTV() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("tv_popup", transform().position());
}
