/*
 * Adds no member to CollectibleItem over TouchableElement, just a separate type.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class HatBehaviour : public CollectibleItem<TouchableElement> {};
