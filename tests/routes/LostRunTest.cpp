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
