#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The rescue balloon, as far as fire reaches it. Its flight arrives with the balloon escape; until then
// these are the hooks its fire calls.
class BalloonBehaviour : public Behaviour {
public:
    static inline InstanceSlot<BalloonBehaviour> instance;

    // Its fire object shown, or hidden again.
    virtual void StartBurn() {}
    virtual void StopBurn() {}

    void Awake() override { instance = this; }
};
