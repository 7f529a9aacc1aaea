#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

// The school's chicken, as far as fire and blasts reach it. Its walking, pecking and grilling arrive with
// the chicken; until then these are the hooks the fire and the explosion service call.
class ChickenBehaviour : public Behaviour {
public:
    static inline InstanceSlot<ChickenBehaviour> instance;

    // A blast at `position`: a free, living chicken closer than 2 m explodes.
    virtual void TryExplodeChicken(const Vector3& position) {}
    // Flames or a blast reached it: a free, living chicken is grilled.
    virtual void BurnChicken() {}

    void Awake() override { instance = this; }
};
