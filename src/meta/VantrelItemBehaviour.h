/*
 * A distinct type whose behaviour comes entirely from CollectibleItem over TouchableElement.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableElement.h"

class VantrelItemBehaviour : public CollectibleItem<TouchableElement> {};
