/*
 * Answers a touch with a sound, hides the linked object and moves the item to the default layer,
 * whatever the arguments.
 */
#include "meta/SnorvelItemBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/level/LevelConventions.h"

void SnorvelItemBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("hide");
    if (linked) linked->SetActive(false);
    gameObject()->layer = LevelConventions::kDefaultLayer;
}
