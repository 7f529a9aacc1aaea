#pragma once
#include "level/OpenCloseBehaviour.h"

// The little door in the wall clock's case: locked until the clock is set to the right time, then a door
// like any other.
class ClockDoorBehaviour : public OpenCloseBehaviour {
public:
    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
