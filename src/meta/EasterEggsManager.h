#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The easter eggs; so far only the hook the player's death calls (no egg item is dropped yet).
class EasterEggsManager : public Behaviour {
public:
    static inline InstanceSlot<EasterEggsManager> instance;
    int releasedOnDeath = 0;
    void ReleaseItemOnDead() { ++releasedOnDeath; }
    void Awake() override { instance = this; }
};
