// The bunker's lock against the stored start of its day-long countdown: a time in the past, the future, or
// text that cannot be read; the fast countdown of an escape; the door button while locked.
#include <gtest/gtest.h>

#include <optional>

#include "chapters/MuseumBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "platform/device/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopLoader.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/MessagesManager.h"
#include "services/NotificationsManager.h"
#include "services/ServicesWorld.h"

namespace {

// Opens a bunker against a pinned clock and a chosen stored start, then checks lock, labels,
// signs, stored keys, item ownership and notifications together. Two times are at work: the clock
// tells how much of the day is left, while game time drives the passes that look at it, so a test
// of the slow countdown moves both. The managers are made once per test, and Open can be called
// again to replace the bunker and reset what the last one stored.
class Bunker : public ServicesWorld {
protected:
    Bunker() {
        // The clock is pinned before any manager exists, so none of them sees the real time.
        Clock::SetFixedUtcNow(now);
        GameObject* m = Make("managers");
        m->AddComponent<VirtualCurrency>();
        m->AddComponent<ShopManager>();
        m->AddComponent<DataSyncController>();
        m->AddComponent<NotificationsManager>();
        m->AddComponent<MessagesManager>();
        Step();
    }
    // A bunker started now, with the stored start `stored` (none: no key) and the bunker item owned or not.
    MuseumBehaviour* Open(const std::optional<std::string>& stored, bool owned = false) {
        if (museum) Object::Destroy(museum->gameObject());
        PlayerPrefs::DeleteKey(MuseumBehaviour::kDoorKey);
        PlayerPrefs::DeleteKey(MuseumBehaviour::kLightsKey);
        if (stored) PlayerPrefs::SetString(MuseumBehaviour::kDoorKey, *stored);
        // An opening grants the item, so it has to be put back to UNLOCKED or the next bunker
        // would start open.
        ShopManager::instance->GetShopItemDataByID(MuseumBehaviour::kBunkerItem)->state =
            owned ? ShopItemState::BOUGHT : ShopItemState::UNLOCKED;
        // Leaves in the list just what the new bunker schedules.
        services.notifications.sent.clear();
        GameObject* g = Make("bunker");
        museum = g->AddComponent<MuseumBehaviour>();
        // Labels and signs are attached before the first step, so the bunker has them when it
        // first runs.
        for (Ref<Text>* label : {&museum->hours, &museum->minutes, &museum->seconds}) *label = Make("label")->AddComponent<Text>();
        museum->openedImage = Make("open sign");
        museum->closedImage = Make("closed sign");
        Step();
        Step();
        return museum;
    }
    std::string Shown() const { return museum->hours->text + ":" + museum->minutes->text + ":" + museum->seconds->text; }
    // Counts back from the pinned noon in whole seconds: 3600 gives 11:00, and a negative number
    // gives a time ahead, so -7200 is 14:00.
    static std::string Ago(double seconds) { return Clock::ToIso8601(now - std::chrono::seconds(static_cast<long long>(seconds))); }
    bool Owned() const { return ShopManager::IsItemBought(MuseumBehaviour::kBunkerItem); }

    static inline const Clock::TimePoint now = Clock::FromUtc(2026, 12, 27, 12, 0, 0);
    MuseumBehaviour* museum = nullptr;
};

}  // namespace

TEST_F(Bunker, TheCountdownOpensTheLockOnceADayHasRunOutFromTheStoredStart) {
    // An hour ago leaves 86400 - 3600 = 82800 s, or 23:00:00, and a second later 22:59:59. Two
    // hours ahead leaves 26 hours, but the label shows 01:59:59 a second later, since whole days
    // are dropped from the hours.
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool owned;
        bool open;
        const char* shown;      // a second after the first pass, while locked
        bool storesNow;         // "museum_door" holds now afterwards
        bool schedules;         // the 24-hour notification
    } cases[] = {
        {"first start ever", std::nullopt, false, false, "23:59:59", true, true},
        {"an hour ago", Ago(3600), false, false, "22:59:59", false, false},
        {"two seconds short of a day", Ago(86398), false, false, "00:00:01", false, false},
        {"exactly a day ago", Ago(86400), false, true, "", true, false},
        {"a day and an hour ago", Ago(90000), false, true, "", true, false},
        {"two hours ahead (the clock set back)", Ago(-7200), false, false, "01:59:59", false, false},
        {"text that cannot be read", std::string("tomorrow"), false, false, "23:59:59", true, true},
        {"a date with impossible fields", std::string("2026-13-40T25:00:00Z"), false, false, "23:59:59", true, true},
        {"the bunker item owned, no key", std::nullopt, true, true, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.stored, c.owned);
        EXPECT_EQ(museum->turnedOnLights > 0, c.open);
        EXPECT_EQ(museum->openedImage->activeSelf(), c.open);
        EXPECT_EQ(museum->closedImage->activeSelf(), !c.open);
        EXPECT_EQ(Owned(), c.open) << "an opening grants the bunker item";
        if (!c.open) {
            // Clock and game time move separately: the first takes a second off the remaining
            // time, the second lets a pass run and rewrite the labels.
            Clock::Advance(1.0);
            Advance(1.05f);
            EXPECT_EQ(Shown(), c.shown);
            // Back to noon, because the stored starts and the expected "museum_door" text are both
            // worked out from it.
            Clock::SetFixedUtcNow(now);
        }
        else EXPECT_FALSE(museum->hours->gameObject()->activeSelf()) << "the countdown is put away";
        if (c.storesNow) EXPECT_EQ(PlayerPrefs::GetString(MuseumBehaviour::kDoorKey), Clock::ToIso8601(now));
        else if (c.stored) EXPECT_EQ(PlayerPrefs::GetString(MuseumBehaviour::kDoorKey), *c.stored);
        else EXPECT_FALSE(PlayerPrefs::HasKey(MuseumBehaviour::kDoorKey)) << "nothing is stored with the item owned";
        // Fatal on purpose, as the next checks read the first entry of the list.
        ASSERT_EQ(services.notifications.sent.size(), c.schedules ? 1u : 0u);
        if (c.schedules) {
            EXPECT_EQ(services.notifications.sent[0].delaySeconds, 86400);
            // The default of -1 tells a stored 0 from a key that was not written.
            EXPECT_EQ(PlayerPrefs::GetInt(MuseumBehaviour::kLightsKey, -1), 0);
            EXPECT_TRUE(PlayerPrefs::HasKey(MuseumBehaviour::kNotification));
        }
    }
}

TEST_F(Bunker, ALockedCountdownOpensOnItsFirstPassAfterTheDayRunsOut) {
    Open(Ago(86398));
    EXPECT_EQ(Shown(), "00:00:02");
    Clock::Advance(1.0);
    Advance(1.0f);
    // One second is still left here, so a pass has run without opening the lock.
    EXPECT_EQ(museum->turnedOnLights, 0);
    EXPECT_EQ(Shown(), "00:00:01");
    Clock::Advance(1.0);
    Advance(1.1f);
    EXPECT_EQ(museum->turnedOnLights, 1);
    EXPECT_TRUE(Owned());
    EXPECT_EQ(PlayerPrefs::GetString(MuseumBehaviour::kDoorKey), Clock::ToIso8601(now + std::chrono::seconds(2)))
        << "the time of opening is the next start";
}

TEST_F(Bunker, AnEscapeRunsTheCountdownDownInThreeSecondsAndOpensTheBunker) {
    Open(Ago(3600));
    ASSERT_EQ(museum->turnedOnLights, 0);
    museum->StartCountdown();
    // The pinned clock stands still here, so the labels can leave 23:00:00 only through the fast
    // countdown. It is half way at 1.5 s and past its end at 3.1 s.
    Advance(1.5f);
    EXPECT_NE(Shown(), "23:00:00");
    EXPECT_NE(Shown(), "00:00:00");
    EXPECT_EQ(museum->turnedOnLights, 0);
    Advance(1.6f);
    EXPECT_EQ(Shown(), "00:00:00");
    EXPECT_EQ(museum->turnedOnLights, 1);
    EXPECT_TRUE(museum->openedImage->activeSelf());
    EXPECT_TRUE(Owned());
    // Later passes of the slow countdown no longer run.
    Clock::Advance(90000);
    // The clock now lies more than a day on, which would open a lock still counting; a second
    // opening would raise the lights above 1.
    Advance(2.0f);
    EXPECT_EQ(museum->turnedOnLights, 1);
}

TEST_F(Bunker, TheDoorButtonRefusesWhileTheBunkerIsLocked) {
    Open(Ago(3600));
    auto* button = Make("button")->AddComponent<MuseumDoorButtonBehaviour>();
    button->Touched(true, false, nullptr);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "room_button_blocked");
    EXPECT_FALSE(button->touched);
}

TEST_F(Bunker, BuyingTheBunkerDuringALevelOpensItAtOnce) {
    Open(Ago(3600));
    ASSERT_EQ(museum->turnedOnLights, 0);
    GameObject* views = Make("shop views");
    auto* view = views->AddComponent<ShopItemBehaviour>();
    view->itemID = MuseumBehaviour::kBunkerItem;
    views->AddComponent<ShopLoader>();
    Step();
    // About 23 hours are left and the clock does not move, so the opening below can come only from
    // the purchase. The item is bought first and the shop's loader is told afterwards.
    ASSERT_TRUE(ShopManager::instance->BuyItemByID(MuseumBehaviour::kBunkerItem, true));
    ShopLoader::instance->OnBought(view, false);
    EXPECT_EQ(museum->turnedOnLights, 1);
    EXPECT_TRUE(museum->openedImage->activeSelf());
    EXPECT_FALSE(museum->closedImage->activeSelf());
    EXPECT_FALSE(museum->hours->gameObject()->activeSelf());
}
