/*
 * A distinct type that inherits everything from CollectibleItem over TouchableElement.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class QuorlinItemBehaviour : public CollectibleItem<TouchableElement> {};
