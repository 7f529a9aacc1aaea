#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The museum; so far how many of its lights are on.
class MuseumBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MuseumBehaviour> instance;
    int turnedOnLights = 0;
    void Awake() override { instance = this; }
};
