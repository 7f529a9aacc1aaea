#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The start room's drawer, which holds the rewards of completed chapters.
class PlayerDrawerBehaviour : public Behaviour {
public:
    static inline InstanceSlot<PlayerDrawerBehaviour> instance;
    // Times the rewards were loaded; the rewards themselves arrive with the chapters.
    int loads = 0;

    // Fills the drawer with the rewards of the completed chapters (after the item placement).
    void LoadItems() { ++loads; }

    void Awake() override { instance = this; }
};
