#pragma once
#include "platform/level/ComponentRegistry.h"

// The player's level components (touchable elements, carried items, ladders, hiding places), for level files.
// Registered before the other subsystems' classes, which extend the touchable element's fields.
class PlayerComponents {
public:
    static void Register(ComponentRegistry& r);
};
