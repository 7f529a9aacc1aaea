#pragma once
#include "platform/core/Component.h"

// Marks an object as worth coins to the coin-fly effect; it carries its amount and does nothing.
class PlexwynCollectableItem : public Component {
public:
    int _quantity = 1;
};
