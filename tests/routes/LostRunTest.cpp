// A run lost as a player loses it: on normal the child goes looking for the nun and is caught on each of
// the three days; each catch brings the next day, the last one the offer of an extra life, which is
// declined; the game-over screen follows, with its save event queued once and no coins paid, and its menu
// button leads back to the main menu.
#include <gtest/gtest.h>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "platform/core/GameObject.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerRagDollBehaviour.h"
#include "progress/VirtualCurrency.h"
#include "routes/player/Ledger.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/StartMenuManager.h"
#include "ShortRuns.h"

namespace {

class LostRun : public ShortRuns {};

}  // namespace

TEST_F(LostRun, ThreeCatchesAndTheExtraLifeDeclinedEndTheRunOnTheGameOverScreen) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::NORMAL)) << player.Journal();
    player.avoidNun = false;
    const int coins = VirtualCurrency::instance->coins();
    const int punished = AchievementSteps(AchievementType::BE_PUNISHED);
    GameUIController* ui = GameUIController::instance;

    for (int day = 1; day <= 2; ++day) {
        SCOPED_TRACE(day);
        ASSERT_EQ(ProgressManager::instance->day, day);
        ASSERT_TRUE(SeekTheNun(240)) << player.Journal();
        ASSERT_TRUE(player.WaitUntil([&] { return player.Playing(); }, 40)) << "the next day began";
        EXPECT_EQ(ProgressManager::instance->day, day + 1);
    }
    ASSERT_TRUE(SeekTheNun(240)) << player.Journal();
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(offer->window); }, 15)) << "the extra life is offered";
    EXPECT_EQ(player.catches, 3);
    EXPECT_EQ(AchievementSteps(AchievementType::BE_PUNISHED), punished + 3) << "each catch steps the punishment's achievement";
    GameObject* panel = offer->window->transform().Find("Panel")->gameObject();
    ASSERT_TRUE(player.Click("ContinueButton", panel));
    EXPECT_FALSE(GameUIController::Shown(offer->window));
    EXPECT_TRUE(ui->gameOver);

    ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(ui->gameOverPanel); }, 15)) << "the game-over screen";
    EXPECT_EQ(Queued(DataEventType::GAME_OVER).size(), 1u);
    EXPECT_TRUE(Queued(DataEventType::COMPLETE_ESCAPE).empty());
    EXPECT_EQ(VirtualCurrency::instance->coins(), coins) << "a lost run pays nothing";
    EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
    player.Wait(3);
    EXPECT_EQ(Queued(DataEventType::GAME_OVER).size(), 1u) << "queued once";

    ASSERT_TRUE(player.Click("menuButton", ui->gameOverPanel.get()));
    EXPECT_TRUE(player.WaitUntil([] { return StartMenuManager::instance != nullptr; }, 10)) << "back at the main menu";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A route whose goals the nun cuts short on the last day stops there: the game is not played on for the
// rest of its goal's steps, and the offer and the game-over screen come as they would.
TEST_F(LostRun, ARouteLostOnItsLastDayStopsAtTheOfferOfTheExtraLife) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::NORMAL)) << player.Journal();
    player.avoidNun = false;
    GameUIController* ui = GameUIController::instance;
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    long lostAt = -1;
    Route route(player);
    route.Then("be caught, then wait for what never comes", [] { return false; },
               [&] {
                   SeekTheNun(240);
                   if (player.catches < 3) return;
                   if (player.WaitUntil([&] { return GameUIController::Shown(offer->window); }, 15)) lostAt = engine().frameCount();
                   player.WaitUntil([] { return false; }, 300);
                   player.WalkTo(player.Feet() + Vector3(5, 0, 0));
               });
    ASSERT_FALSE(route.Play(1500));
    EXPECT_EQ(player.catches, 3);
    EXPECT_EQ(route.failure, "the run was lost (3 catches) at \"be caught, then wait for what never comes\"");
    ASSERT_GE(lostAt, 0) << player.Journal();
    EXPECT_LT(engine().frameCount() - lostAt, 60) << "the game played on after the run was lost";
    EXPECT_FALSE(player.stopWhenLost);

    ASSERT_TRUE(GameUIController::Shown(offer->window));
    ASSERT_TRUE(player.Click("ContinueButton", offer->window->transform().Find("Panel")->gameObject()));
    ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(ui->gameOverPanel); }, 15)) << "the game-over screen";
    EXPECT_EQ(Queued(DataEventType::GAME_OVER).size(), 1u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
