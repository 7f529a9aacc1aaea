/*
 * Adds nothing of its own to the collectible template, instantiated over TouchableElement.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class TaviskItemBehaviour : public CollectibleItem<TouchableElement> {};
