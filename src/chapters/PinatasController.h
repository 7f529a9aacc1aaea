#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

// The piñatas of the second chapter, as a blast reaches them. The chapter's puzzle arrives with it;
// until then this is the hook the explosion service calls.
class PinatasController : public Behaviour {
public:
    static inline InstanceSlot<PinatasController> instance;

    // A blast at `position`: those within 2 m burst.
    virtual void CheckExplosion(const Vector3& position) {}

    void Awake() override { instance = this; }
};
