// Dream mode's extra time: bought with exactly its price it adds two minutes once; one coin short it
// does nothing; declined, the dream is lost and the run ends, after the lost dream's fade, on the
// game-over screen.
#include <gtest/gtest.h>

#include "chapters/DreamModeManager.h"
#include "screens/ExtraTimeWindowController.h"
#include "screens/RunWorld.h"

namespace {

class ExtraTimeWindowTest : public RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        dream = Make("Dream")->AddComponent<DreamModeManager>();
        dream->seconds = 0;
        offer = ExtraTimeWindowController::instance;
        offer->OnShowWindow();
    }
    bool Shown() { return GameUIController::Shown(offer->window); }
    DreamModeManager* dream = nullptr;
    ExtraTimeWindowController* offer = nullptr;
};

TEST_F(ExtraTimeWindowTest, BuyingAddsTwoMinutesWithExactlyThePriceAndNothingOneCoinShort) {
    EXPECT_EQ(offer->priceLabel->text, "50");
    ASSERT_TRUE(TakeCoin(49));
    offer->ClickBuyTime();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(dream->extraTimeUsed);
    EXPECT_TRUE(Queued(DataEventType::SPEND_COINS).empty());

    ASSERT_TRUE(TakeCoin(1));
    offer->ClickBuyTime();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(dream->extraTimeUsed);
    EXPECT_FLOAT_EQ(dream->seconds, 120.0f);
    EXPECT_EQ(wallet().coins(), 0);
    EXPECT_EQ(Queued(DataEventType::SPEND_COINS).size(), 1u);
}

TEST_F(ExtraTimeWindowTest, DecliningLosesTheDreamOnTheGameOverScreenWithoutTheLostRunFlag) {
    offer->ClickContinue();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(dream->state, DreamModeManager::RunState::Lost);
    EXPECT_EQ(cinematics->lastCinematic, "LostDreamMode");
    Advance(2.6f);
    EXPECT_TRUE(GameUIController::Shown(ui->gameOverPanel));
    EXPECT_FALSE(ui->gameOver);
    EXPECT_EQ(Queued(DataEventType::GAME_OVER).size(), 1u);
}

TEST_F(RunWorld, InDreamModeTheDayTextAsksForTheLettersAndShowsThem) {
    VariablesGlobales::difficultyMode = VariablesGlobales::kDreamMode;
    ui->OnResetGame();
    Advance(3.2f);
    EXPECT_EQ(DayText(), "Find the letters  .");
    EXPECT_TRUE(GameUIController::Shown(ui->dreammodeCaracters));
}

}  // namespace
