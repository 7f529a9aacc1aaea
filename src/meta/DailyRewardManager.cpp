/*
 * Turns the stored day and time into three numbers: the day last taken, the day that can be taken
 * and the day counting down. CheckData does this at the start, when the window opens and after an
 * attempt to take a reward, then hands the result to the rows and the badges. A take goes the
 * other way: OnTakeReward stores the save event first, then the day and time, and lets CheckData
 * read them back. Between two checks, OnRewardReady can raise the available day.
 */
#include "meta/DailyRewardManager.h"

#include "meta/DailyRewardItemBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/DailyRewardSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "screens/StartMenuManager.h"
#include "services/NotificationsManager.h"

namespace {
constexpr const char* kLog = "DailyRewardManager";
constexpr int kDays = 7;
constexpr double kHour = 3600.0;
}  // namespace

void DailyRewardManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    if (dailyCanvas)
        if (Canvas* canvas = dailyCanvas->GetComponent<Canvas>()) canvas->sortingOrder = canvasOrder;
}

// The slot is cleared only by its current holder, so an older manager destroyed late does not wipe
// out a newer one.
void DailyRewardManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DailyRewardManager::Start() { CheckData(); }

void DailyRewardManager::CheckData() {
    if (!PlayerPrefs::HasKey(dr_day_key)) {
        currentDailyRewardID = 0;
        dailyRewardAvailableID = 1;  // day 1 waits at once
    } else {
        int d = PlayerPrefs::GetInt(dr_day_key, 0);
        // After day 7 the ladder starts again: its day is stored as 0 at once. Anything else outside
        // the week is no day taken.
        if (d == kDays) PlayerPrefs::SetInt(dr_day_key, 0);
        // Day 7 also ends here as 0, so right after the last reward no row is completed and day 1
        // counts down.
        if (d < 0 || d >= kDays) d = 0;
        // Equal numbers mean nothing to take and nothing counting down; the branches below change
        // just what differs. With day 3 stored, 10 hours later day 4 counts down, and 30 hours
        // later it can be taken.
        currentDailyRewardID = dailyRewardAvailableID = nextDailyRewardAvailableID = d;
        std::optional<Clock::TimePoint> last = Clock::ParseIso8601(PlayerPrefs::GetString(dr_time_key));
        if (!last) {
            // A time that cannot be read back counts as absent: the next day waits, the streak kept.
            Log::Debug(kLog, "the last reward's time cannot be read; the next day waits");
            // Exactly one day back keeps the time consistent with a reward that has just opened.
            lastGotRewardTime = Clock::UtcNow() - std::chrono::hours(24);
            dailyRewardAvailableID = d + 1;
        } else {
            lastGotRewardTime = *last;
            // Whole hours since then, counted in full.
            const double hours = Clock::SecondsBetween(lastGotRewardTime, Clock::UtcNow()) / kHour;
            if (hours >= 48) {
                // The available day stays 0 here, so rewardAvailable() is false; day 1 is handed
                // to its row through OnNextReward instead.
                currentDailyRewardID = dailyRewardAvailableID = 0;
                nextDailyRewardAvailableID = 1;
            } else if (hours >= 24) {
                dailyRewardAvailableID = d + 1;
            } else {
                // A time in the future gives negative hours and lands here too, so the day keeps
                // waiting.
                nextDailyRewardAvailableID = d + 1;  // day 1 again after day 7 (stored as 0 above)
            }
        }
    }
    UpdateItems();
    if (StartMenuManager* menu = StartMenuManager::instance) menu->UpdateAlertIconForDaily();
    if (ShopManager* shop = ShopManager::instance) shop->UpdateAlertIconForDailyOrRV();
    if (alertNotification) alertNotification->SetActive(rewardAvailable());
}

void DailyRewardManager::UpdateItems() {
    const int rows = static_cast<int>(std::min(dailyRewardItems.size(), dailyRewards.size()));
    for (int i = 0; i < rows; ++i) {
        DailyRewardItemBehaviour* row = dailyRewardItems[i].get();
        if (!row) continue;
        row->Initialize(dailyRewards[i]);
        // Each row is reset first and then overridden, so a row completed in an earlier ladder
        // does not keep that look.
        row->OnRewardNotAvailable();
        if (currentDailyRewardID >= dailyRewards[i].day) row->OnRewardCompleted();
    }
    // Days count from 1 and rows from 0, so day 4 is row 3; day 0 or one past the list gives null.
    auto row = [&](int day) -> DailyRewardItemBehaviour* {
        return day >= 1 && day <= rows ? dailyRewardItems[day - 1].get() : nullptr;
    };
    // Without this test a day that equals the last one taken would turn its completed row back to
    // ready.
    if (dailyRewardAvailableID != currentDailyRewardID)
        if (DailyRewardItemBehaviour* r = row(dailyRewardAvailableID)) r->OnRewardReady();
    if (nextDailyRewardAvailableID != currentDailyRewardID)
        if (DailyRewardItemBehaviour* r = row(nextDailyRewardAvailableID)) r->OnNextReward(lastGotRewardTime);
    if (ShopManager* shop = ShopManager::instance; shop && shop->rewardsLeftText)
        shop->rewardsLeftText->text = std::to_string(currentDailyRewardID) + "/7";
}

void DailyRewardManager::CheckDailyRewardOnStart() {
    if (!rewardAvailable()) return;
    Log::Debug(kLog, "A reward is available!");
    OpenWindow();
}

void DailyRewardManager::OpenWindow() {
    if (window) window->SetActive(true);
    CheckData();
}

void DailyRewardManager::CloseWindow() {
    if (window) window->SetActive(false);
}

void DailyRewardManager::UpdateCoins(int coins) {
    if (coinsLabel) coinsLabel->text = std::to_string(coins);
}

void DailyRewardManager::OnRewardReady(const DailyRewardItemBehaviour& row) {
    // A row of day 4 while day 3 is the last taken makes rewardAvailable() true; only the badge is
    // refreshed, not the rows.
    dailyRewardAvailableID = row.data.day;
    if (alertNotification) alertNotification->SetActive(rewardAvailable());
}

void DailyRewardManager::OnTakeReward(int dayID) {
    if (dayID < 1 || dayID > static_cast<int>(dailyRewards.size()) || dayID > kDays) return;
    const int coins = dailyRewards[dayID - 1].reward;
    DataSyncController* sync = DataSyncController::instance;
    LocalSaveDataEvent event(DataEventType::DAILY_REWARD, DailyRewardSaveEvent(coins, dayID).ToJSON());
    // The event goes first because the stored day closes the reward: written earlier, a failed
    // save would lose the coins.
    if (!sync || !sync->AddNewEvent(event, true)) {
        // Not stored: nothing is granted, and the day stays to be taken.
        Log::Debug(kLog, "the reward of day " + std::to_string(dayID) + " could not be stored; it still waits");
        CheckData();
        return;
    }
    PlayerPrefs::SetInt(dr_day_key, dayID);
    PlayerPrefs::SetString(dr_time_key, Clock::UtcNowIso8601());
    if (NotificationsManager* notes = NotificationsManager::instance) {
        notes->CancelNotification("notification_dailyreward");
        // 86400 seconds is the same 24 hours after which CheckData opens the next day.
        notes->ScheduleLocalizedNotification(86400, "notification_dailyreward", "notification_dailyreward_title",
                                             "notification_dailyreward_desc");
    }
    // Must follow both writes, since it reads the day and time back from PlayerPrefs.
    CheckData();
}
