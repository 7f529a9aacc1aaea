#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One missing piece of the skeleton: the item that fits it (and a second one, shown otherwise), and what
// the skeleton shows once it is set.
struct SkeletonPiece {
    std::string name;
    bool isSet = false;
    int validID = 0;
    int validID2 = 0;              // fits when alternativeItem exists
    Ref<GameObject> item;          // shown when set with validID
    Ref<GameObject> alternativeItem;  // shown when set with the alternative item (120)
};
