#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The mask's jump power; its switches and the energy the mask carries so far.
class MaskPowerBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MaskPowerBehaviour> instance;
    bool activated = false;
    bool maskPowerEnabled = false;
    float currentUseAmount = 0;   // s of energy used
    float maxUseAmount = 50.0f;   // s of aiming that empty the mask
    void OnSwitchMaskPower() { activated = !activated; }
    // The child died wearing the mask (the power's own ending arrives with the mask).
    void OnDied() { activated = false; }
    // Energy left: 1 full, 0 spent.
    float currentUseAmountNormalized() const { return maxUseAmount > 0 ? 1.0f - currentUseAmount / maxUseAmount : 0.0f; }
    // The mask was recharged: energy full, the power off.
    void OnRechargePower() {
        currentUseAmount = 0;
        activated = false;
    }
    // The mask put on again with the energy it has.
    void OnContinuePower() { activated = false; }
    void Awake() override { instance = this; }
};
