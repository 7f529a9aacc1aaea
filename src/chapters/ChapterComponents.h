#pragma once
#include "platform/level/ComponentRegistry.h"

// The chapters' and puzzles' level components, for level files.
class ChapterComponents {
public:
    static void Register(ComponentRegistry& r);
};
