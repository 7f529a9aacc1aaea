#pragma once
#include <string>

#include "platform/core/Routine.h"
#include "player/TouchableElement.h"

class TakeableObject;

// What the dynamite box and the pots box share: each hand-out copies the box's template and puts the new
// item into the hand of the body under control 0.02 s later (whatever it held is let go). The first three
// touches are free; after them the box is reached only through its buy button, which pays first.
class ExplosivesBoxBehaviour : public TouchableElement {
public:
    static constexpr int kFreeItems = 3;
    static constexpr float kHandOverDelay = 0.02f;  // s

    int spawnAmount = 0;  // items handed out so far, free and paid; never reset during a level
    bool canTakeForFree = true;

    // The new item, or null when the level has no such template.
    TakeableObject* SpawnAndTake(const std::string& templateName, bool free);

private:
    Routine TakeSoon(Ref<TakeableObject> item);
};
