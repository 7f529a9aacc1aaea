/*
 * Gives a plain TouchableElement the pick-up and knock behaviour of CollectibleItem.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class BrambletonItemBehaviour : public CollectibleItem<TouchableElement> {};
