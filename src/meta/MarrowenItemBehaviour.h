/*
 * Inherits everything from CollectibleItem over TouchableElement and adds only a type.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class MarrowenItemBehaviour : public CollectibleItem<TouchableElement> {};
