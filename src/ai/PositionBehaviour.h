#pragma once
#include "ai/PositionPlace.h"
#include "platform/core/Behaviour.h"

// A marker of a place the nun walks to. One marker per place is its centre and carries the place's kind
// and flags; the others only add points. Registers with the places' registry at its start.
class PositionBehaviour : public Behaviour {
public:
    PositionPlace place = PositionPlace::START_ROOM;
    PositionType type = PositionType::COMUN;  // read from the centre only
    bool isCenter = false;
    bool canStartNun = false;            // the nun may start a day here (centre only)
    bool onlyIfFollowingPlayer = false;  // left out of the rooms nearest to her or to a noise (centre only)

    void Start() override;
};
