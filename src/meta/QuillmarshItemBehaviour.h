/*
 * A distinct type that inherits everything from CollectibleItem over TouchableMessage.
 */
#pragma once
#include "meta/CollectibleItem.h"
#include "player/TouchableMessage.h"

class QuillmarshItemBehaviour : public CollectibleItem<TouchableMessage> {};
