#pragma once
#include "platform/level/ComponentRegistry.h"

// The progress store's level components (the shop's loader), for level files.
class ProgressComponents {
public:
    static void Register(ComponentRegistry& r);
};
