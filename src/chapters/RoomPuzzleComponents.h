#pragma once
#include "platform/level/ComponentRegistry.h"

// The room puzzles' level components (clock, keypads and the rest), for level files.
class RoomPuzzleComponents {
public:
    static void Register(ComponentRegistry& r);
};
