// An escape pays the reward of its route and difficulty, once, and offers the rate prompt after
// every route but the parking.
#include <gtest/gtest.h>

#include "chapters/MuseumBehaviour.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "screens/RunWorld.h"
#include "services/RateGameWindowController.h"

namespace {

// One route and difficulty with the payment and the prompt expected for it. The term is compared
// only when a prompt is expected, so it stays empty for the parking.
struct Escape {
    EscapeOption route;
    Difficulty difficulty;
    int reward;
    bool ratePrompt;
    const char* rateTerm;
};

class EscapeRewardTest : public RunWorld, public ::testing::WithParamInterface<Escape> {
protected:
    void Escaped() {
        // Route and difficulty are set before the screen is shown, since the reward depends on
        // both.
        VariablesGlobales::escapeType = static_cast<int>(GetParam().route);
        VariablesGlobales::difficultyMode = static_cast<int>(GetParam().difficulty);
        ui->ShowGameCompletePanel();
        Advance(1.1f);  // the escape screen fades in, then pays
    }
};

TEST_P(EscapeRewardTest, PaysTheRouteAndDifficultyRewardOnce) {
    const Escape& e = GetParam();
    Escaped();
    EXPECT_TRUE(ui->completed);
    EXPECT_EQ(ui->rewardAmountLabel->text, std::to_string(e.reward));
    EXPECT_TRUE(GameUIController::Shown(ui->gameComplete_menuButton));
    EXPECT_TRUE(GameUIController::Shown(ui->exitTxt));
    // Stops the test when nothing is queued, because the next line reads element 0.
    ASSERT_EQ(Queued(DataEventType::COMPLETE_ESCAPE).size(), 1u);
    CompleteEscapeSaveEvent paid = CompleteEscapeSaveEvent::FromJSON(Queued(DataEventType::COMPLETE_ESCAPE)[0].properties);
    EXPECT_EQ(paid.id, static_cast<int>(e.route));
    EXPECT_EQ(paid.reward, e.reward);
    EXPECT_EQ(paid.coins, 0);
    EXPECT_EQ(paid.mode, static_cast<int>(e.difficulty));
    EXPECT_EQ(wallet().coins(), e.reward);

    // Showing the text and the whole screen again must neither queue a second event nor add to the
    // wallet. Waiting another 1.1 s gives a repeated payment time to appear.
    ui->ShowFinishText();
    ui->ShowGameCompletePanel();
    Advance(1.1f);
    EXPECT_EQ(Queued(DataEventType::COMPLETE_ESCAPE).size(), 1u);
    EXPECT_EQ(wallet().coins(), e.reward);
}

TEST_P(EscapeRewardTest, TheRatePromptFollowsThreeSecondsLaterExceptAfterTheParking) {
    const Escape& e = GetParam();
    Escaped();  // paid 1 s after the escape
    // Escaped has used 1.1 s, so this reaches 3.8 s. Payment falls at 1 s and the prompt three
    // seconds after it, at 4 s, so it is not up yet; the next 0.3 s passes that point.
    Advance(2.7f);
    EXPECT_FALSE(GameUIController::Shown(ui->rateWindow));
    Advance(0.3f);
    EXPECT_EQ(GameUIController::Shown(ui->rateWindow), e.ratePrompt);
    if (e.ratePrompt) {
        // The wording depends on the route, so the term is checked as well as the window.
        EXPECT_EQ(ui->completeGameText->term, e.rateTerm);
        EXPECT_EQ(PlayerPrefs::GetInt(GameUIController::kShowRateKey), 1);
        // Rating marks the route, so its prompt does not come back.
        ui->rateWindow->GetComponent<RateGameWindowController>()->ClickRateGame();
        EXPECT_FALSE(GameUIController::Shown(ui->rateWindow));
        EXPECT_TRUE(PlayerPrefs::HasKey(RateGameWindowController::ClickRateKey(static_cast<int>(e.route))));
    }
}

TEST_P(EscapeRewardTest, NoRatePromptOnceThePlayerHasRatedThatRoute) {
    // The key is the one for this row's route, set before the escape as if the player had rated on
    // an earlier run.
    PlayerPrefs::SetInt(RateGameWindowController::ClickRateKey(static_cast<int>(GetParam().route)), 1);
    Escaped();
    // Reaches 4.6 s, well past the 4 s at which the prompt would have come.
    Advance(3.5f);
    EXPECT_FALSE(GameUIController::Shown(ui->rateWindow));
}

TEST_P(EscapeRewardTest, WhileTheBunkerIsDarkItsCutScenePlaysFirstAndTheRewardComesAfterItOnce) {
    // A museum is what brings in the bunker scene: this one starts dark, while the other tests
    // make none and are paid directly.
    MuseumBehaviour* museum = Make("Museum")->AddComponent<MuseumBehaviour>();
    Escaped();
    EXPECT_EQ(cinematics->lastCinematic, "OpeningBunker");
    // After the same 1.1 s that is enough for payment elsewhere, nothing may have been paid yet.
    EXPECT_TRUE(Queued(DataEventType::COMPLETE_ESCAPE).empty());
    EXPECT_FALSE(GameUIController::Shown(ui->gameComplete_menuButton));
    Advance(3.2f);  // the escape screen back in over 2 s, then 1 s
    EXPECT_EQ(museum->turnedOnLights, 1);
    EXPECT_EQ(Queued(DataEventType::COMPLETE_ESCAPE).size(), 1u);
    EXPECT_EQ(wallet().coins(), GetParam().reward);
}

INSTANTIATE_TEST_SUITE_P(Routes, EscapeRewardTest,
                         ::testing::Values(Escape{EscapeOption::MAINDOOR, Difficulty::NORMAL, 75, true, "message_complete_game_basic"},
                                           Escape{EscapeOption::PARKING, Difficulty::HARD, 120, false, ""},
                                           Escape{EscapeOption::RESCUE, Difficulty::EXTREME, 220, true, "message_complete_game_final"}));

TEST_F(RunWorld, DreamModeCompletionPaysItsTwoHundredAndFiftyOnce) {
    ui->ShowDreamCompletePanel();
    // The second call follows at once, with no time passed, and the wallet must hold 250 rather
    // than 500.
    ui->ShowDreamCompletePanel();
    EXPECT_TRUE(ui->completed);
    EXPECT_EQ(ui->dreamModeRewardTxt->text, "250");
    EXPECT_EQ(Queued(DataEventType::BONUS_COMPLETED).size(), 1u);
    EXPECT_EQ(wallet().coins(), 250);
}

}  // namespace
