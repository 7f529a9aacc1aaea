/*
 * A type of its own whose behaviour is all CollectibleItem over TouchableMessage.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableMessage.h"

class LudroveItemBehaviour : public CollectibleItem<TouchableMessage> {};
