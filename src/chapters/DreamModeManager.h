#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// Dream mode: the level without items, nuns or dangers. Its switch, the timer's seconds and the one
// extra time so far.
class DreamModeManager : public Behaviour {
public:
    static inline InstanceSlot<DreamModeManager> instance;
    bool modeEnabled = false;
    float seconds = 180.0f;      // left on the dream timer
    bool extraTimeUsed = false;  // the extra two minutes were bought this run
    bool lost = false;

    // The timer ran out: dream mode is lost and the run ends on the game-over screen.
    void OnLost();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // On while a dream-mode manager is in the scene with its mode on.
    static bool IsOn() { return instance && instance->modeEnabled; }
};
