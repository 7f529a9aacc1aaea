// The run of days as the player lives it: each death costs a day, the last one sells an extra life,
// and declining it ends the run on a game-over cut-scene and screen.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/GameOverSaveEvent.h"
#include "progress/SpendCoinSaveEvent.h"
#include "screens/RunWorld.h"

namespace {

class RunOfDaysTest : public RunWorld {
protected:
    // A death, and the new day's panel and text after it.
    void Die() {
        ui->OnResetGame();
        Advance(3.2f);
    }
};

TEST_F(RunOfDaysTest, TheFirstDayTextShowsDayOneAndLetsTouchesThroughAfterASecond) {
    EXPECT_EQ(progress->day, 1);
    EXPECT_EQ(DayText(), "Day 1");
    EXPECT_TRUE(ui->newDayPanel->GetComponent<Image>()->raycastTarget);
    Advance(0.9f);
    EXPECT_FALSE(ui->newDayPanel->GetComponent<Image>()->raycastTarget);
    Advance(4.8f);  // the text and the black fade out; the panel goes
    EXPECT_FALSE(GameUIController::Shown(ui->newDayPanel));
    EXPECT_EQ(cinematics->lastCinematic, "NewDay");
}

TEST_F(RunOfDaysTest, EachDeathGivesTheNextDayUntilTheLastWhichOffersAnExtraLife) {
    struct Case {
        int dayAfter;
        const char* term;
        const char* text;
        bool offer;
    };
    const Case cases[] = {
        {2, "day", "Day 2", false},
        {3, "last_day", "Last day", false},
        {3, "last_day", "Last day", true},  // died on the last day: no new day, the offer instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayAfter);
        Die();
        EXPECT_EQ(progress->day, c.dayAfter);
        EXPECT_EQ(DayTerm(), c.term);
        EXPECT_EQ(DayText(), c.text);
        EXPECT_EQ(LifeOfferShown(), c.offer);
        EXPECT_FALSE(ui->gameOver);
        Advance(6.0f);
    }
}

TEST_F(RunOfDaysTest, ASecondDeathWhileTheFirstIsBeingHandledCostsNoSecondDay) {
    ui->OnResetGame();
    ui->OnResetGame();
    Advance(3.2f);
    EXPECT_EQ(progress->day, 2);
    Advance(6.0f);
    Die();  // handled again once the new day has begun
    EXPECT_EQ(progress->day, 3);
}

// Coins in the wallet when the offer is taken, at a price of 75.
class ExtraLifePurchaseTest : public RunOfDaysTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExtraLifePurchaseTest, ReplaysTheLastDayWithThePriceAndDoesNothingOneCoinShort) {
    const int coins = GetParam();
    const bool bought = coins >= 75;
    ASSERT_TRUE(TakeCoin(coins));
    progress->day = ui->totalDaysAvailable;
    ui->OnResetGame();
    ASSERT_TRUE(LifeOfferShown());
    EXPECT_EQ(ExtraLifeWindowController::instance->priceLabel->text, "75");  // the difficulty's price

    ExtraLifeWindowController::instance->ClickBuyLife();
    Advance(3.2f);
    EXPECT_EQ(LifeOfferShown(), !bought);
    EXPECT_EQ(progress->day, 3);
    EXPECT_EQ(wallet().coins(), bought ? 0 : coins);
    ASSERT_EQ(Queued(DataEventType::SPEND_COINS).size(), bought ? 1u : 0u);
    EXPECT_FALSE(ui->gameOver);
    if (bought) {
        EXPECT_EQ(SpendCoinSaveEvent::FromJSON(Queued(DataEventType::SPEND_COINS)[0].properties).amount, 75);
        EXPECT_EQ(DayText(), "Last day");
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, ExtraLifePurchaseTest, ::testing::Values(75, 74));

TEST_F(RunOfDaysTest, DecliningTheExtraLifeEndsTheRunOnTheClassroomCutSceneThenTheGameOverScreen) {
    progress->day = ui->totalDaysAvailable;
    ui->OnResetGame();
    ExtraLifeWindowController::instance->ClickContinue();
    EXPECT_FALSE(LifeOfferShown());
    EXPECT_TRUE(ui->gameOver);
    EXPECT_EQ(progress->day, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(GameUIController::kGameOverKey), 1);
    EXPECT_EQ(cinematics->lastCinematic, "GameOver");  // the first game over on a device
    EXPECT_FALSE(GameUIController::Shown(ui->gameOverPanel));
    EXPECT_TRUE(Queued(DataEventType::GAME_OVER).empty());

    Advance(5.5f + 1.1f);  // to black, 2 s, back from black, then the screen fades in
    EXPECT_TRUE(GameUIController::Shown(ui->gameOverPanel));
    EXPECT_NEAR(ui->gameOverPanel->GetComponent<Image>()->color.a, 1.0f, 1e-3f);
    ASSERT_EQ(Queued(DataEventType::GAME_OVER).size(), 1u);
    EXPECT_EQ(GameOverSaveEvent::FromJSON(Queued(DataEventType::GAME_OVER)[0].properties).mode, 1);

    ui->ShowGameOver();  // the screen and its event come once
    ui->OnResetGame();   // and a lost run has no more days
    EXPECT_EQ(Queued(DataEventType::GAME_OVER).size(), 1u);
    EXPECT_EQ(progress->day, 3);
}

// After the first game over on a device, a uniform draw above a half plays the classroom, else the
// cemetery; each seed gives one draw.
class LaterGameOverTest : public RunOfDaysTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(LaterGameOverTest, PicksTheCemeteryWhenTheDrawIsAtMostAHalf) {
    Random::InitState(GetParam());
    const bool classroom = Random::value() > 0.5f;
    PlayerPrefs::SetInt(GameUIController::kGameOverKey, 4);
    progress->day = ui->totalDaysAvailable;
    ui->OnResetGame();
    Random::InitState(GetParam());
    ExtraLifeWindowController::instance->ClickContinue();
    EXPECT_EQ(cinematics->lastCinematic, classroom ? "GameOver" : "CemeteryGameOver");
    EXPECT_EQ(PlayerPrefs::GetInt(GameUIController::kGameOverKey), 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LaterGameOverTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
