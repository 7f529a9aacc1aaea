#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The cut-scene runner; so far whether one is showing.
class CinematicsManager : public Behaviour {
public:
    static inline InstanceSlot<CinematicsManager> instance;
    bool isShowingCinematic = false;
    static bool Showing() { return instance && instance->isShowingCinematic; }
    void Awake() override { instance = this; }
};
