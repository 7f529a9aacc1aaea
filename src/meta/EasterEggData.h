#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

// One name egg (scene data): the lower-case player name that wakes it, the item it shows, its
// blackboard texts and font, and whether its item falls from the player at a death.
struct EasterEggData {
    std::string name;
    Ref<GameObject> item;
    std::vector<std::string> texts;
    std::string font;
    bool releaseOnDead = false;
};
