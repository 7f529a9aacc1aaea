#pragma once
#include "platform/level/ComponentRegistry.h"

// The nun's and the creatures' level components (noise, places, the nun's figure and parts), for level files.
class AiComponents {
public:
    static void Register(ComponentRegistry& r);
};
