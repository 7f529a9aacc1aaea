#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The mask's jump power; only its switches so far.
class MaskPowerBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MaskPowerBehaviour> instance;
    bool activated = false;
    bool maskPowerEnabled = false;
    void OnSwitchMaskPower() { activated = !activated; }
    // The child died wearing the mask (the power's own ending arrives with the mask).
    void OnDied() { activated = false; }
    void Awake() override { instance = this; }
};
