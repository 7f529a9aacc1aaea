/*
 * Links two events of a clip to code: Start registers both handlers with the Animation on the same
 * object, and the clip's playback then decides when each runs. Without that component nothing is
 * registered.
 */
#include "level/LaundryAnimationEvents.h"

#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "screens/CinematicsManager.h"

void LaundryAnimationEvents::Start() {
    if (auto* clips = gameObject()->GetComponent<Animation>()) {
        clips->RegisterAnimationEvent(this, "EnableMask", [this] { EnableMask(); });
        clips->RegisterAnimationEvent(this, "HitGround", [this] { HitGround(); });
    }
}

void LaundryAnimationEvents::EnableMask() {
    CinematicsManager* cinematics = CinematicsManager::instance;
    if (!cinematics) return;
    // The masks are checked separately, so a missing one doesn't keep the other from switching.
    if (cinematics->mask) cinematics->mask->SetActive(true);
    if (cinematics->nunMask) cinematics->nunMask->SetActive(false);
}

void LaundryAnimationEvents::HitGround() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !camPosition) return;
    sound->PlaySound3DAtPoint("fallbody1", camPosition->transform().position(), kHitVolume);
}
