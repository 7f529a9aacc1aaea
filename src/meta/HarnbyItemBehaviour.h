/*
 * Takes all its behaviour from CollectibleItem over TouchableElement, under its own type.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class HarnbyItemBehaviour : public CollectibleItem<TouchableElement> {};
