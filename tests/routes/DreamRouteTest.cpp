// A dream run won as a player wins it: the play menu's dream tab, the school empty and dark, the five
// letters walked into against the three-minute timer, nearest first. At its end the player sees the dream's
// end panel with its 250 coins, paid once and queued once, and the play menu's dream gate spent for a day.
#include <gtest/gtest.h>

#include <string>

#include "chapters/DreamLetterBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/BonusCompletedSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "routes/player/Ledger.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "ShortRuns.h"

namespace {

class DreamRoute : public ShortRuns {};

}  // namespace

TEST_F(DreamRoute, FiveLettersFoundBeforeTheTimeRunsOutWinTheDreamsCoinsOnce) {
    ASSERT_TRUE(PlayerPrefs::GetString("dream_mode_lasttime", "").empty());
    ASSERT_TRUE(player.PlayFromTheMenus(kDream)) << player.Journal();
    DreamModeManager* dream = DreamModeManager::instance;
    ASSERT_NE(dream, nullptr);
    ASSERT_EQ(dream->state, DreamModeManager::RunState::Running) << "the first day's clip starts the run";
    ASSERT_EQ(dream->letterItems.size(), static_cast<size_t>(DreamModeManager::kLetters));
    GameUIController* ui = GameUIController::instance;
    ASSERT_TRUE(GameUIController::Shown(ui->dreamModeUI)) << "the timer is on screen";
    EXPECT_FALSE(PlayerPrefs::GetString("dream_mode_lasttime", "").empty()) << "the day's dream is spent as it starts";
    const int coins = VirtualCurrency::instance->coins();

    std::string failure;
    ASSERT_TRUE(TakeTheDreamsLetters(*dream, failure)) << failure << "\n" << player.Journal();

    EXPECT_EQ(dream->state, DreamModeManager::RunState::Completed);
    EXPECT_FALSE(dream->extraTimeUsed) << "won on the first three minutes";
    EXPECT_GT(dream->seconds, 0.0f);
    EXPECT_EQ(CinematicsManager::instance->lastCinematic, "DreamModeComplete");
    // The end panel and its reward, as the player sees them; the timer stopped with the last letter.
    ASSERT_TRUE(player.WaitUntil([ui] { return GameUIController::Shown(ui->dreamCompletePanel); }, 5)) << player.Journal();
    EXPECT_EQ(ui->dreamModeRewardTxt->text, "250");
    const float left = dream->seconds;
    player.Wait(3);
    EXPECT_FLOAT_EQ(dream->seconds, left);
    EXPECT_EQ(VirtualCurrency::instance->coins(), coins + GameUIController::kDreamReward);
    const auto paid = Queued(DataEventType::BONUS_COMPLETED);
    ASSERT_EQ(paid.size(), 1u) << "paid once";
    EXPECT_EQ(BonusCompletedSaveEvent::FromJSON(paid[0].properties).amount, GameUIController::kDreamReward);
    EXPECT_TRUE(Queued(DataEventType::COMPLETE_ESCAPE).empty());
    EXPECT_TRUE(Queued(DataEventType::GAME_OVER).empty());
    EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
    EXPECT_EQ(player.catches, 0);
    // The play menu keeps its dream gate shut for a day.
    MenuManager probe;
    EXPECT_FALSE(probe.CheckCanPlayDreamMode());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
