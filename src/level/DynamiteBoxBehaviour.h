#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The dynamite box: free sticks, or an advert for one.
class DynamiteBoxBehaviour : public Behaviour {
public:
    static inline InstanceSlot<DynamiteBoxBehaviour> instance;
    bool canTakeForFree = true;
    void Awake() override { instance = this; }
};
