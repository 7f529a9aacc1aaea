/*
 * A collectible over TouchableMessage with one object reference bound from the level.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "platform/core/Ref.h"
#include "player/TouchableMessage.h"

class OpwickItemBehaviour : public CollectibleItem<TouchableMessage> {
public:
    Ref<GameObject> fullPizza;  // not read
};
