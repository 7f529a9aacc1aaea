/*
 * A component type of its own, with everything inherited from CollectibleItem over
 * TouchableElement.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class DrennickItemBehaviour : public CollectibleItem<TouchableElement> {};
