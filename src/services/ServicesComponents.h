#pragma once
#include "platform/level/ComponentRegistry.h"

// The platform services' level components (the analytics triggers), for level files.
class ServicesComponents {
public:
    static void Register(ComponentRegistry& r);
};
