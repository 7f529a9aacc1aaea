#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The exploding-pots box: free pots, or an advert for one.
class OllasBoxBehaviour : public Behaviour {
public:
    static inline InstanceSlot<OllasBoxBehaviour> instance;
    bool canTakeForFree = true;
    void Awake() override { instance = this; }
};
