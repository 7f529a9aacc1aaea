#pragma once
#include "level/OpenCloseBehaviour.h"

// The plank that bars a door: swung across, the door is barred (CLOSED_WITH_PLANK); swung away, it is
// an ordinary shut door again. It does not move while its door stands open or is locked otherwise.
class PinkDoorBehaviour : public OpenCloseBehaviour {
public:
    Ref<OpenCloseBehaviour> door;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
