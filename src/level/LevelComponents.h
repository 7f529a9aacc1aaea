#pragma once
#include "platform/level/ComponentRegistry.h"

// The level's own components, for level files: the engine's lights, bodies and cameras that they work with,
// the level's fittings, the placement of its items, and its openables (doors, lockers, drawers, shutters,
// trap doors). The touchable element's fields must be registered first: the openables extend them.
class LevelComponents {
public:
    static void Register(ComponentRegistry& r);
};
