#pragma once
#include "platform/level/ComponentRegistry.h"

// The foundation's level components (the day counter, ambience, small effects), for level files.
class FoundationComponents {
public:
    static void Register(ComponentRegistry& r);
};
