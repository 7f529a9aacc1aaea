#pragma once
#include "level/itemName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One item the level lets the placement move, with its kind.
struct ItemPositionData {
    itemName type = itemName::CABLE;
    Ref<GameObject> item;
};
