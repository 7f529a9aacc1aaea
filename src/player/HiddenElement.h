#pragma once
#include "platform/core/Behaviour.h"

// A hiding place: a locker behind a door, or a door-less quick spot (FastHide).
class HiddenElement : public Behaviour {
public:
    virtual bool HasDoor() const { return true; }
    bool isHiddenHere = false;  // the player hides in this place now
};
