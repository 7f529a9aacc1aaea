#pragma once
#include "platform/level/ComponentRegistry.h"

// The school's machines, for level files: the crafting lift with its cage, call button and machinery, and
// the shooting gallery with its targets, gun, chicken machine and score board.
// Registered after the level's own classes: the touchable ones extend the touchable element's fields.
class MachinesComponents {
public:
    static void Register(ComponentRegistry& r);
};
