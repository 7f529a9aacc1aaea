#pragma once
#include <string>
#include <vector>

#include "meta/RewardByVideoItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/device/Clock.h"

class Button;
class GameObject;
class LocalizedText;

// The free-coins panel of the shop's coin tab: three rewarded videos in a row, each paying its
// step's coins once it has been watched to its end. After the third the panel closes and reopens
// at the first step (the wait is 0 s).
class RVForCoinsBehaviour : public Behaviour {
public:
    static inline InstanceSlot<RVForCoinsBehaviour> instance;
    static constexpr const char* currentItemKey = "last_coins_RV_ID";
    static constexpr const char* lastTimeKey = "last_coins_RV_time";
    static constexpr const char* kPlacement = "freecoins";
    static constexpr double kCooldownSeconds = 0;

    std::vector<RewardByVideoItem> items;  // the three steps
    int currentItemID = 0;                  // the step to watch next
    bool canWatchVideos = true;             // scene data
    Clock::TimePoint lastFinishedVideosTime;
    std::string currentImage, completedImage;
    Ref<Button> button;                  // the watch button
    Ref<LocalizedText> buttonLabel;
    Ref<GameObject> rewardsPanel, noVideosPanel, alertNotification;

    void OnClickWatchAd();
    // A "freecoins" video watched to its end: the current step pays.
    void OnVideoFinished();
    void ForceAvailableCoins();
    void UpdateUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Every frame: the watch button follows the video's readiness; the wait after the third step.
    void Update() override;

private:
    void Reopen();
};
