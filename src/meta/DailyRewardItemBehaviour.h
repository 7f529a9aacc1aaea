#pragma once
#include "meta/DailyRewardData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/device/Clock.h"

class Button;
class GameObject;
class Image;
class LocalizedText;
class Text;

// One row of the daily-reward window: its day, its coins and its button, which reads "take" while
// the reward waits and counts down to the next one while the window is open.
class DailyRewardItemBehaviour : public Behaviour {
public:
    Ref<LocalizedText> dayText;        // the term "day" with the day's number
    Ref<Text> reward;                  // the coins
    Ref<Button> getRewardButton;
    Ref<LocalizedText> buttonTimeText;  // the term "daily_rewards_take", or the countdown
    DailyRewardData data;
    Ref<GameObject> completedIcon, availableIcon, iconShinyEffect;
    Ref<Image> background;

    void Initialize(const DailyRewardData& day);
    void OnRewardNotAvailable();
    void OnRewardCompleted();
    void OnRewardReady();
    // The next day: its button counts down to 24 h after `lastTime` while the window is shown.
    void OnNextReward(Clock::TimePoint lastTime);
    // The button: the coins fly to the counter and the manager grants the day.
    void OnTakeReward();
    // "hh:mm:ss" of what is left, each two digits (hours past a day are counted in).
    static std::string CountdownText(double secondsLeft);

private:
    Routine UpdateTime(Clock::TimePoint lastTime);
    void Show(const Ref<GameObject>& o, bool shown);
};
