// The daily rewards across days: what waits after each gap since the last reward, what taking it
// grants, stores and schedules, the countdown to the next day, the wrap after the seventh day and a
// stored time that cannot be read back.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "meta/DailyRewardItemBehaviour.h"
#include "meta/DailyRewardManager.h"
#include "platform/device/Clock.h"
#include "platform/device/Reachability.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/DailyRewardSaveEvent.h"
#include "progress/ServerWorld.h"
#include "screens/DailyRewardScreen.h"
#include "services/NotificationsManager.h"
#include "support/ScriptedNotifications.h"

namespace {

constexpr double kHour = 3600;

class DailyRewardTest : public ServerWorld {
protected:
    void SetUp() override {
        Reachability::SetInternetReachable(false);
        Clock::SetFixedUtcNow(now);
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        runtime().services().notifications = &notes;
        MakeManagers(true);
        shop->rewardsLeftText = Make("CoinTabCounter")->AddComponent<Text>();  // the coin tab's counter
        Make("Notifications")->AddComponent<NotificationsManager>();
        daily = DailyRewardScreen::Build(scene());
        Step();
    }
    // The stored ladder: the last day taken that many hours ago (no keys at all for a first run).
    void Store(std::optional<int> day, double hoursAgo, const char* time = nullptr) {
        PlayerPrefs::DeleteKey("dr_day");
        PlayerPrefs::DeleteKey("dr_time");
        if (!day) return;
        PlayerPrefs::SetInt("dr_day", *day);
        PlayerPrefs::SetString("dr_time", time ? std::string(time) : Clock::ToIso8601(now - std::chrono::seconds(static_cast<long long>(hoursAgo * kHour))));
    }
    DailyRewardItemBehaviour& Row(int day) { return *daily->dailyRewardItems[day - 1]; }
    // The DAILY_REWARD events stored so far.
    static std::vector<DailyRewardSaveEvent> Granted() {
        std::vector<DailyRewardSaveEvent> out;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            if (e.type == DataEventType::DAILY_REWARD) out.push_back(DailyRewardSaveEvent::FromJSON(e.properties));
        return out;
    }
    static std::string Label(DailyRewardItemBehaviour& row) { return row.buttonTimeText->gameObject()->GetComponent<Text>()->text; }

    const Clock::TimePoint now = Clock::FromUtc(2026, 12, 27, 9);
    ScriptedNotifications notes;
    DailyRewardManager* daily = nullptr;
};

TEST_F(DailyRewardTest, EachGapSinceTheLastRewardDecidesWhatWaitsAndWhatATakeGrants) {
    struct Case {
        const char* name;
        std::optional<int> day;  // stored day; none: a first run
        double hoursAgo;
        const char* storedTime;  // a stored text instead of the time that many hours ago
        bool waits;              // a reward waits at once (badge, the menu's automatic window)
        int open;                // the day takeable once the window is open, 0: none
        int countdown;           // the day counting down in the open window, 0: none
        const char* left;        // its label
        int storedAfter;         // "dr_day" once the open day is taken
        const char* counter;     // the shop's counter before the take
    };
    const Case cases[] = {
        {"a first run", std::nullopt, 0, nullptr, true, 1, 0, "", 1, "0/7"},
        {"too early", 3, 10, nullptr, false, 0, 4, "14:00:00", 3, "3/7"},
        {"a second short of a day", 3, 24 - 1.0 / kHour, nullptr, false, 0, 4, "00:00:01", 3, "3/7"},
        {"a day on", 3, 24, nullptr, true, 4, 0, "", 4, "3/7"},
        {"the next day", 3, 30, nullptr, true, 4, 0, "", 4, "3/7"},
        {"a second short of two days", 3, 48 - 1.0 / kHour, nullptr, true, 4, 0, "", 4, "3/7"},
        {"a missed day: day 1 again", 3, 48, nullptr, false, 1, 0, "", 1, "0/7"},
        {"long gone", 5, 50, nullptr, false, 1, 0, "", 1, "0/7"},
        {"the seventh day", 6, 25, nullptr, true, 7, 0, "", 0, "6/7"},
        {"an unreadable time: the next day waits", 2, 0, "26/12/2026 9:00", true, 3, 0, "", 3, "2/7"},
        {"an empty time", 2, 0, "", true, 3, 0, "", 3, "2/7"},
    };
    int granted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.day, c.hoursAgo, c.storedTime);
        daily->CheckData();
        EXPECT_EQ(daily->rewardAvailable(), c.waits);
        EXPECT_EQ(shop->rewardsLeftText->text, c.counter);
        daily->OpenWindow();
        Step(2);
        for (int d = 1; d <= 7; ++d) {
            SCOPED_TRACE(d);
            DailyRewardItemBehaviour& row = Row(d);
            const bool done = c.day && *c.day >= d && c.open != 1;
            EXPECT_EQ(row.data.state, d == c.open        ? DailyRewardItemState::REWARD_AVAILABLE
                                      : d == c.countdown ? DailyRewardItemState::NEXT_REWARD
                                      : done             ? DailyRewardItemState::REWARD_COMPLETED
                                                         : DailyRewardItemState::REWARD_NOT_AVAILABLE);
            EXPECT_EQ(row.getRewardButton->gameObject()->activeSelf(), d == c.open || d == c.countdown);
        }
        if (c.countdown) {
            EXPECT_EQ(Label(Row(c.countdown)), c.left);
            EXPECT_FALSE(Row(c.countdown).getRewardButton->interactable);
            Row(c.countdown).OnTakeReward();  // not takeable yet: nothing
            EXPECT_EQ(Granted().size(), static_cast<size_t>(granted));
        }
        if (!c.open) {
            daily->CloseWindow();
            continue;
        }
        EXPECT_TRUE(daily->rewardAvailable()) << "the open window shows it takeable";
        EXPECT_EQ(Label(Row(c.open)), "Take");
        const int coins = wallet->coins();
        const size_t sent = notes.sent.size();
        Row(c.open).OnTakeReward();
        Row(c.open).OnTakeReward();  // a second tap grants nothing more
        ASSERT_EQ(Granted().size(), static_cast<size_t>(++granted));
        EXPECT_EQ(Granted().back().day, c.open);
        EXPECT_EQ(Granted().back().coins, daily->dailyRewards[c.open - 1].reward);
        EXPECT_EQ(wallet->coins(), coins + daily->dailyRewards[c.open - 1].reward);
        EXPECT_EQ(PlayerPrefs::GetInt("dr_day", -1), c.storedAfter);
        EXPECT_EQ(PlayerPrefs::GetString("dr_time"), Clock::ToIso8601(now));
        EXPECT_FALSE(daily->rewardAvailable());
        ASSERT_EQ(notes.sent.size(), sent + 1);
        EXPECT_DOUBLE_EQ(notes.sent.back().delaySeconds, 86400);
        // The next day counts down a whole day from now: after day 7, day 1 again.
        const int next = c.storedAfter + 1;
        EXPECT_EQ(Row(next).data.state, DailyRewardItemState::NEXT_REWARD);
        Step(2);
        EXPECT_EQ(Label(Row(next)), "24:00:00");
        EXPECT_EQ(shop->rewardsLeftText->text, std::to_string(c.storedAfter) + "/7");
        daily->CloseWindow();
    }
    // Each take cancels the reminder scheduled by the one before.
    ASSERT_EQ(notes.cancelled.size(), notes.sent.size() - 1);
    for (size_t i = 0; i < notes.cancelled.size(); ++i) EXPECT_EQ(notes.cancelled[i], notes.ids[i]);
}

TEST_F(DailyRewardTest, ACountdownThatEndsWithTheWindowOpenMakesItsDayTakeable) {
    Store(2, 23.5);
    daily->OpenWindow();
    Step(2);
    EXPECT_EQ(Label(Row(3)), "00:30:00");
    EXPECT_FALSE(daily->rewardAvailable());
    Clock::Advance(30 * 60);
    Advance(0.2f);
    EXPECT_EQ(Row(3).data.state, DailyRewardItemState::REWARD_AVAILABLE);
    EXPECT_TRUE(daily->rewardAvailable());
    EXPECT_TRUE(daily->alertNotification->activeSelf());
}

TEST_F(DailyRewardTest, ATakeThatCannotBeStoredGrantsNothingAndLeavesTheDayWaiting) {
    Store(std::nullopt, 0);
    daily->CheckData();
    DataSyncController::instance = nullptr;  // the save queue is not there to take the event
    daily->OpenWindow();
    Step();
    Row(1).OnTakeReward();
    EXPECT_FALSE(PlayerPrefs::HasKey("dr_day")) << "the day is stored only with its event";
    EXPECT_TRUE(daily->rewardAvailable());
    EXPECT_TRUE(notes.sent.empty());
}

}  // namespace
