#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The day counter of a run and two facts about the level; lives in the game scene only.
class ProgressManager : public Behaviour {
public:
    static inline InstanceSlot<ProgressManager> instance;

    int day = 1;              // current day of the run, 1-based; also the lives used
    bool lightState = false;  // the generator light is on
    bool schoolOpened = false;

    void SwitchLightOn() { lightState = true; }
    // After the extra life was paid: the new-day panel adds the day back, so the last day replays.
    void OnBoughtExtraLife();
    void OnRewardedVideoFailedOrSkip();

    void Awake() override;
    void OnDestroy() override;
};
