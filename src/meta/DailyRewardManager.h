#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The daily rewards. So far only what the main menu reads and calls: whether a reward waits (none
// yet) and the check at the menu's start, which only logs; the rewards, their clock and window
// arrive with the meta-game.
class DailyRewardManager : public Behaviour {
public:
    static inline InstanceSlot<DailyRewardManager> instance;

    bool rewardAvailable = false;

    void CheckDailyRewardOnStart();

    void Awake() override;
    void OnDestroy() override;
};
