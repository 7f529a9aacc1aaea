#pragma once
#include "level/GarageDoorButtonBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// Marks the garage door's collider, so that a nun who meets the shut door walks to a button.
class GarageTouchable : public Behaviour {
public:
    Ref<GarageDoorButtonBehaviour> interior;
    Ref<GarageDoorButtonBehaviour> exterior;

    // The button on the side the surface normal `z` faces: the inner one for z > 0.
    GarageDoorButtonBehaviour* GetAvailableButtonFrom(float z) const { return z > 0 ? interior.get() : exterior.get(); }
};
