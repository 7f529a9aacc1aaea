#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// Dream mode: the level without items, nuns or dangers. Only its switch so far.
class DreamModeManager : public Behaviour {
public:
    static inline InstanceSlot<DreamModeManager> instance;
    bool modeEnabled = false;
    void Awake() override { instance = this; }
    // On while a dream-mode manager is in the scene with its mode on.
    static bool IsOn() { return instance && instance->modeEnabled; }
};
