// The bunker as a player first opens it: on a first run its day-long countdown starts; the day runs out while
// he plays, the bunker is granted and its sign turns to "open"; he goes down to the labyrinth, presses the
// button beside the secret door, and walks in. Played on the ghost's mode and on normal, where a catch costs a
// day and the route goes on from the new day. At its end the player stands in the open bunker, granted once.
#include <gtest/gtest.h>

#include "HubRoute.h"
#include "routes/player/Ledger.h"

namespace {

class BunkerRoute : public HubRoute {};
class BunkerRouteModes : public HubRoute, public ::testing::WithParamInterface<Difficulty> {};

}  // namespace

TEST_F(BunkerRoute, ItsDoorButtonIsWithinReachOfAChildInTheLabyrinth) {
    OwnedFromEarlierRuns({MuseumBehaviour::kBunkerItem});
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    ASSERT_TRUE(FindTheHub());
    ASSERT_EQ(DoorState(), S::CLOSED_FOREVER) << "the door is shut until its button is pressed";
    Vector3 feet;
    ASSERT_TRUE(player.StandingPointFor(button->transform().position(), feet)) << "a place to press it from";
    EXPECT_LT(feet.x, 40.0f) << "on the labyrinth's side of the wall";
}

TEST_P(BunkerRouteModes, TheDaysCountdownRunsOutTheBunkerOpensAndItsButtonLetsHimIn) {
    const Difficulty mode = GetParam();
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    ASSERT_TRUE(FindTheHub());
    MuseumBehaviour* bunker = MuseumBehaviour::instance;
    ASSERT_NE(bunker, nullptr);
    ASSERT_EQ(bunker->turnedOnLights, 0) << "a first run: the bunker is locked";
    ASSERT_TRUE(bunker->closedImage->activeSelf());
    const int discovered = AchievementSteps(AchievementType::BUNKER);

    // The day passes while he plays: the countdown's next pass finds it run out.
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 27, 21, 0, 1));
    ASSERT_TRUE(player.WaitUntil([&] { return bunker->turnedOnLights > 0; }, 3)) << "the countdown ran out";
    EXPECT_TRUE(bunker->openedImage->activeSelf()) << "the sign says open";
    EXPECT_FALSE(bunker->closedImage->activeSelf());
    EXPECT_TRUE(ShopManager::IsItemBought(MuseumBehaviour::kBunkerItem)) << "the bunker is granted";
    EXPECT_TRUE(cup->activeSelf()) << "the grail cup is about in the school";

    Route route(player);
    route.Then("open the bunker's door with its button and walk in", [&] { return InBunker(); },
               [&] { EnterTheBunker(); });
    if (!route.Play(900)) {
        if (const std::string why = NotTheHubs(route); !why.empty()) GTEST_SKIP() << why;
        FAIL() << route.failure << "\n" << player.Journal();
    }
    player.Wait(2);
    EXPECT_TRUE(bunker->entered) << "the bunker knows he came in";
    EXPECT_GT(AchievementSteps(AchievementType::BUNKER), discovered) << "the bunker's achievement is stepped";
    EXPECT_EQ(FreeGrantsOf(MuseumBehaviour::kBunkerItem), 1) << "granted once, not sold";
    EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
    EXPECT_LT(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Modes, BunkerRouteModes, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
