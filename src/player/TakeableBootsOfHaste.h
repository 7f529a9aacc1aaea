#pragma once
#include "platform/core/InstanceSlot.h"
#include "player/TakeableObject.h"

// The speed boots; counting steps down and the countdown arrive with the carried tools.
class TakeableBootsOfHaste : public TakeableObject {
public:
    static inline InstanceSlot<TakeableBootsOfHaste> instance;
    int steps = 0;
    void OnDoStep() { ++steps; }
    void Awake() override { instance = this; }
};
