#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// The daily rewards. So far only what the main menu reads and calls: whether a reward waits (none
// yet) and the check at the menu's start, which only logs; the rewards, their clock and window
// arrive with the meta-game.
class DailyRewardManager : public Behaviour {
public:
    static inline InstanceSlot<DailyRewardManager> instance;

    bool rewardAvailable = false;
    Ref<Text> coinsLabel;  // the daily-reward window's coin label

    void CheckDailyRewardOnStart();
    // The balance on the window's coin label.
    void UpdateCoins(int coins);
    // Opens the daily-reward window (logged until the window is built).
    void OpenWindow();

    void Awake() override;
    void OnDestroy() override;
};
