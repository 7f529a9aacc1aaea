#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class OpenCloseBehaviour;

// A hiding place: a locker behind a door (HiddenTrigger), or a door-less quick spot (FastHide).
class HiddenElement : public Behaviour {
public:
    Ref<OpenCloseBehaviour> door;  // none for a quick spot
    bool isHiddenHere = false;     // the player hides here now

    virtual bool HasDoor() const { return true; }

    // Tells the door which hiding place stands behind it.
    void Start() override;
};
