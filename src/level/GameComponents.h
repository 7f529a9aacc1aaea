#pragma once
#include "platform/level/ComponentRegistry.h"

// The component classes the school's level file may place, each with the tuning fields and references a
// level sets on it: the game's own level components, and the engine's lights, bodies, trigger boxes and
// particle effects that they work with. Each later component that a level places is added here, once.
class GameComponents {
public:
    static const ComponentRegistry& Registry();
};
