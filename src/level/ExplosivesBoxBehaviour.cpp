/*
 * Copies a template at the box's position, counts the hand-out and lets a coroutine give the item
 * to the player.
 */
#include "level/ExplosivesBoxBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/level/LevelRoot.h"
#include "player/TakeableObject.h"

TakeableObject* ExplosivesBoxBehaviour::SpawnAndTake(const std::string& templateName, bool free) {
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    GameObject* copy = level ? level->Instantiate(templateName, transform().position()) : nullptr;
    auto* item = copy ? copy->GetComponent<TakeableObject>() : nullptr;
    if (item) StartCoroutine(TakeSoon(Ref<TakeableObject>(item)));
    ++spawnAmount;
    // The third hand-out brings spawnAmount to 3, and if it is free the flag goes off.
    if (free && spawnAmount >= kFreeItems) canTakeForFree = false;
    return item;
}

Routine ExplosivesBoxBehaviour::TakeSoon(Ref<TakeableObject> item) {
    co_await WaitForSeconds(kHandOverDelay);
    // The item may have been destroyed during the wait, so the reference is tested again.
    if (item) item->Touched(true, false, nullptr);
}
