#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

class SecurityZone;

// The laundry's and the garage's security cameras: one in the level. A zone's camera shows the game over
// from its point.
class SecurityCamsManager : public Behaviour {
public:
    static inline InstanceSlot<SecurityCamsManager> instance;

    // The security-camera view from `zone`'s camera point; nothing when the zone has no point or the
    // level no cut-scene manager.
    void StartCamera(SecurityZone* zone);

    void Awake() override { instance = this; }
};
