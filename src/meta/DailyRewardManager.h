#pragma once
#include <string>
#include <vector>

#include "meta/DailyRewardData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/device/Clock.h"

class DailyRewardItemBehaviour;
class GameObject;
class Text;

// The seven-day ladder of coin rewards. One reward a day: the next day's opens 24 hours after the
// last one was taken, a streak broken for 48 hours or more starts over at day 1, and after day 7 the
// ladder starts again. The coins come as a DAILY_REWARD save event, and a notification reminds the
// player 24 hours later. Persistent manager of the configuration scene; it owns its window (built by
// DailyRewardScreen), which the main menu opens at its start while a reward waits and the shop's coin
// tab opens on request.
class DailyRewardManager : public Behaviour {
public:
    static inline InstanceSlot<DailyRewardManager> instance;
    static constexpr const char* dr_day_key = "dr_day";
    static constexpr const char* dr_time_key = "dr_time";

    int canvasOrder = 36;  // over the shop and its starter pack, under the purchase popups
    Ref<GameObject> dailyCanvas, window, alertNotification;
    Ref<Text> coinsLabel;  // the balance inside the window
    int currentDailyRewardID = 0;       // the last day taken (0: none in this ladder)
    int dailyRewardAvailableID = 0;     // the day that can be taken
    int nextDailyRewardAvailableID = 0;  // the day whose countdown shows
    Clock::TimePoint lastGotRewardTime;  // from "dr_time"
    std::vector<DailyRewardData> dailyRewards;                 // the seven days, in day order
    std::vector<Ref<DailyRewardItemBehaviour>> dailyRewardItems;  // their rows
    Color notAvailableColor{0.45f, 0.43f, 0.42f, 0.55f};

    // A reward waits.
    bool rewardAvailable() const { return currentDailyRewardID < dailyRewardAvailableID; }
    // Reads the ladder from the stored day and time, then refreshes the rows and the badges.
    void CheckData();
    void CheckDailyRewardOnStart();
    void OpenWindow();
    void CloseWindow();
    void UpdateCoins(int coins);
    void OnRewardReady(const DailyRewardItemBehaviour& row);
    // Grants a day: its coins as a save event; the day and time are stored only once the event is.
    void OnTakeReward(int dayID);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateItems();
};
