/*
 * Makes a collectible item that works with TouchableMessage, taking its whole behaviour from the
 * CollectibleItem template.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableMessage.h"

class YallopItemBehaviour : public CollectibleItem<TouchableMessage> {};
