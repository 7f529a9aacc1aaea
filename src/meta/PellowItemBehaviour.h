/*
 * Has no code beyond CollectibleItem over TouchableMessage, only its own type.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableMessage.h"

class PellowItemBehaviour : public CollectibleItem<TouchableMessage> {};
