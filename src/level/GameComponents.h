#pragma once
#include "platform/level/ComponentRegistry.h"

// The component classes a level file may place, each with the tuning fields and references a level sets
// on it. Each subsystem registers its own classes beside them (src/ai/AiComponents, src/player/
// PlayerComponents, src/level/LevelComponents, ...); this registry only calls those, in an order where a
// class comes after the one whose fields it extends.
class GameComponents {
public:
    static const ComponentRegistry& Registry();
};
