#pragma once
#include "level/OpenCloseBehaviour.h"

// The lift's shutter: it opens only once the hub has unlocked it.
class PersianaElevatorBehaviour : public OpenCloseBehaviour {
public:
    bool canUse = false;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
