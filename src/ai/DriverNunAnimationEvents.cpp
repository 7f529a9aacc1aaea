/*
 * Sounds the driver nun's footsteps: Start ties the "Step" event of the Animation on the same
 * object to Step, which plays the sound in 3D where the model stands.
 */
#include "ai/DriverNunAnimationEvents.h"

#include <cmath>

#include "ai/NunSenses.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void DriverNunAnimationEvents::Start() {
    if (auto* clips = gameObject()->GetComponent<Animation>()) clips->RegisterAnimationEvent(this, "Step", [this] { Step(); });
}

void DriverNunAnimationEvents::Step() {
    MyController* body = PlayersManager::Current();
    // A height gap of exactly kSameFloorHeight already counts as another floor.
    if (!body || std::fabs(body->transform().position().y - transform().position().y) >= NunSenses::kSameFloorHeight) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(stepSound, transform().position());
}
