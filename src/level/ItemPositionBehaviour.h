#pragma once
#include "level/itemName.h"
#include "platform/core/Behaviour.h"

// A slot inside a container: where an item of `type` may be put at level start (its position and turn).
class ItemPositionBehaviour : public Behaviour {
public:
    itemName type = itemName::CABLE;
};
