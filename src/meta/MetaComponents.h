#pragma once
#include "platform/level/ComponentRegistry.h"

// The meta-game's level components (fan-art frames, easter eggs, decorations), for level files.
class MetaComponents {
public:
    static void Register(ComponentRegistry& r);
};
