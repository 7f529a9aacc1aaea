/*
 * Pays coins for watched videos along a ladder of steps, then closes until a cooldown has passed.
 * Start registers the reward handler and restores either the wait or the current step from
 * PlayerPrefs. A finished video reaches OnVideoFinished, which pays the step and moves on, or
 * starts the wait after the last one. Update polls the clock during the wait and calls Reopen,
 * which goes back to the first step.
 */
#include "meta/RVForCoinsBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/TakeCoinSaveEvent.h"
#include "screens/PlexwynCollectingController.h"
#include "services/MediationManager.h"

namespace {
constexpr const char* kLog = "RVForCoinsBehaviour";
constexpr int kFlyingCoins = 15;
}  // namespace

void RewardByVideoItem::Update(bool completed, bool current, const std::string& completedSprite, const std::string& currentSprite) {
    // The amount is written before the image test, so a step without a state image still shows its
    // coins.
    if (coinsLabel) coinsLabel->text = std::to_string(coinsReward);
    if (!stateImage) return;
    // A step neither paid nor current shows no state image at all.
    stateImage->SetEnabled(completed || current);
    if (completed) stateImage->sprite = completedSprite;
    else if (current) stateImage->sprite = currentSprite;
}

void RVForCoinsBehaviour::Awake() { instance = this; }

void RVForCoinsBehaviour::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RVForCoinsBehaviour::Start() {
    // Paid only by the mediation layer, after a video of this placement was watched to its end.
    if (MediationManager* ads = MediationManager::instance) {
        // The mediation layer keeps the handler, which may be called after this object is gone, so
        // it checks the reference first.
        Ref<RVForCoinsBehaviour> self = this;
        ads->SetRewardHandler(kPlacement, [self] {
            if (self) self->OnVideoFinished();
        });
    }
    // The stored time is tested first: it exists only during a wait, when the step key still holds
    // the last step.
    if (std::optional<Clock::TimePoint> last = Clock::ParseIso8601(PlayerPrefs::GetString(lastTimeKey))) {
        lastFinishedVideosTime = *last;
        canWatchVideos = false;
    } else if (PlayerPrefs::HasKey(currentItemKey)) {
        currentItemID = PlayerPrefs::GetInt(currentItemKey, 0);
        // A step saved when the list was longer falls back to the first.
        if (currentItemID < 0 || currentItemID >= static_cast<int>(items.size())) currentItemID = 0;
    } else {
        currentItemID = 0;
        PlayerPrefs::SetInt(currentItemKey, 0);
        canWatchVideos = true;
    }
    UpdateUI();
}

void RVForCoinsBehaviour::OnClickWatchAd() {
    if (MediationManager* ads = MediationManager::instance) ads->ShowRewardedVideo(kPlacement);
}

void RVForCoinsBehaviour::OnVideoFinished() {
    // A reward that arrives during the wait, or with no valid step, pays nothing.
    if (!canWatchVideos || currentItemID < 0 || currentItemID >= static_cast<int>(items.size())) return;
    const int coins = items[currentItemID].coinsReward;
    DataSyncController* sync = DataSyncController::instance;
    // Storing comes before any change of step, so a failed save leaves the ladder where it was.
    if (!sync || !sync->AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(coins).ToJSON()), false)) {
        // Not stored: the step is not marked as paid, so the next video pays it.
        Log::Debug(kLog, "the free coins could not be stored; the step stays");
        return;
    }
    if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance)
        fly->CollectItemAtPosition(kFlyingCoins, gameObject(), false);
    // With three steps, the videos of steps 0 and 1 move on by one, and that of step 2 starts the
    // wait.
    if (currentItemID < static_cast<int>(items.size()) - 1) {
        ++currentItemID;
        PlayerPrefs::SetInt(currentItemKey, currentItemID);
    } else {
        canWatchVideos = false;
        lastFinishedVideosTime = Clock::UtcNow();
        PlayerPrefs::SetString(lastTimeKey, Clock::ToIso8601(lastFinishedVideosTime));
    }
    UpdateUI();
    if (ShopManager* shop = ShopManager::instance) shop->UpdateAlertIconForDailyOrRV();
}

void RVForCoinsBehaviour::Update() {
    if (canWatchVideos) {
        // Asked again on every update, since a video can become ready or stop being so without any
        // event here.
        const bool ready = MediationManager::instance && MediationManager::instance->isRewardedReady();
        if (button) button->interactable = ready;
        return;
    }
    const double left = kCooldownSeconds - Clock::SecondsBetween(lastFinishedVideosTime, Clock::UtcNow());
    if (left > 0) {
        // Only a clock set back shows a wait.
        if (buttonLabel) {
            // The localized label is switched off while plain text is written on the same object;
            // Reopen switches it on again. With 125.7 seconds left the text is "2m 5s", without
            // padding.
            buttonLabel->SetEnabled(false);
            if (Text* t = buttonLabel->gameObject()->GetComponent<Text>())
                t->text = std::to_string(static_cast<int>(left) / 60) + "m " + std::to_string(static_cast<int>(left) % 60) + "s";
        }
        return;
    }
    // Sets canWatchVideos, so the next update takes the branch above and this runs once per wait.
    Reopen();
    if (ShopManager* shop = ShopManager::instance) shop->UpdateAlertIconForDailyOrRV();
}

void RVForCoinsBehaviour::Reopen() {
    currentItemID = 0;
    PlayerPrefs::SetInt(currentItemKey, 0);
    // If the time stayed stored, the next Start would go back to waiting.
    PlayerPrefs::DeleteKey(lastTimeKey);
    canWatchVideos = true;
    if (buttonLabel) {
        buttonLabel->SetEnabled(true);
        buttonLabel->SetTerm("extra_life_watch");
    }
    UpdateUI();
}

// Ends a wait early, and also sends a ladder in progress back to its first step.
void RVForCoinsBehaviour::ForceAvailableCoins() { Reopen(); }

void RVForCoinsBehaviour::UpdateUI() {
    // During a wait the steps are hidden, so they are not refreshed; Reopen calls this again after
    // it has reset the step.
    if (!canWatchVideos) {
        if (noVideosPanel) noVideosPanel->SetActive(true);
        if (rewardsPanel) rewardsPanel->SetActive(false);
        if (alertNotification) alertNotification->SetActive(false);
        if (button) button->interactable = false;
        return;
    }
    if (button) button->interactable = MediationManager::instance && MediationManager::instance->isRewardedReady();
    // With step 2 current, steps 0 and 1 show as completed and those after 2 as neither.
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        items[i].Update(i < currentItemID, i == currentItemID, completedImage, currentImage);
    if (noVideosPanel) noVideosPanel->SetActive(false);
    if (rewardsPanel) rewardsPanel->SetActive(true);
    if (alertNotification) alertNotification->SetActive(true);
}
