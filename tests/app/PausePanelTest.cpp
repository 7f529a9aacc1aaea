// The pause panel of the school, opened from a run that started at the logo: it stops the game and
// lets it go on, keeps the slider values, opens by itself when the game goes to the background only
// while a day is being played, and leads back to the main menu through its question.
#include <string>

#include "foundation/TransitionManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"
#include "screens/GameUIController.h"
#include "screens/PauseController.h"
#include "support/MenuClickTest.h"
#include "support/TutorialDone.h"

namespace {

// Starts a run in the school scene, pauses it by a direct call or by sending the application to
// the background, and checks the clock, the sound listener, the panel and the stored preferences.
// StartRun has to come first in each test, because it fetches the live PauseController that the
// helpers and checks use. Once a test leaves for the main menu that controller is gone, and the
// pointer must not be used again.
class PausePanelTest : public MenuClickTest {
protected:
    void StartRun() {
        FinishedTheTutorial();  // a returning player: the pause button shows at the hand-over
        OpenMenu();
        engine().scenes().LoadScene(5);
        Advance(1.5f);
        ASSERT_EQ(loads.back(), 5);
        pause = PauseController::instance;
        ASSERT_NE(pause, nullptr);
    }
    // True only when all four signs agree: the flag, the panel, a time scale of 0 and the silenced
    // listener. A false result does not prove that the game runs again, so tests of resuming check
    // each sign by itself.
    bool Paused() {
        return pause->paused && pause->panel->activeSelf() && Time::timeScale() == 0 &&
               runtime().sound().listenerPaused();
    }
    Slider* Control(const Ref<CustomSlider>& s) { return s->mSlider.get(); }
    // Counts the log lines that contain "jump arc" since the log began, so the result depends on
    // the wording of that message and adds up over a test.
    int RecomputedArcs() const {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find("jump arc") != std::string::npos;
        return n;
    }
    PauseController* pause = nullptr;
};

TEST_F(PausePanelTest, PausingStopsTheGameAndContinuingStoresTheSliders) {
    StartRun();
    pause->OnPaused();
    ASSERT_TRUE(Paused());
    // The three sliders get different values, so a value stored under the wrong key would be
    // noticed.
    Control(pause->musicSlider)->SetValue(0.2f);
    Control(pause->soundSlider)->SetValue(0.7f);
    GameUIController::instance->opacitySlider->SetValue(0.3f);
    Step();
    // The click has to work while the time scale is still 0.
    Click("ContinueButton", pause->panel->transform().Find("Panel")->gameObject());
    EXPECT_FALSE(pause->paused);
    EXPECT_FALSE(pause->panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(runtime().sound().listenerPaused());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume"), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound_volume"), 0.7f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("opacityFactor"), 0.3f);
    // The master volume follows the sound slider, not the music one at 0.2.
    EXPECT_FLOAT_EQ(runtime().sound().masterVolume(), 0.7f);
}

TEST_F(PausePanelTest, TheGameGoingToTheBackgroundPausesOnlyADayBeingPlayed) {
    struct Case {
        const char* name;
        void (*set)(GameUIController&);
        bool opens;
    };
    const Case cases[] = {
        {"a day", [](GameUIController&) {}, true},
        {"game over", [](GameUIController& ui) { ui.gameOver = true; }, false},
        {"escaped", [](GameUIController& ui) { ui.completed = true; }, false},
        {"during a scene fade", [](GameUIController&) { TransitionManager::instance->loading = true; }, false},
    };
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*GameUIController::instance);
        engine().SetApplicationPaused(true);
        // Only the untouched day opens the panel; a finished run or a scene fade in progress must
        // leave it closed.
        EXPECT_EQ(pause->paused, c.opens);
        engine().SetApplicationPaused(false);  // coming back changes nothing
        EXPECT_EQ(pause->paused, c.opens);
        // A panel left open would make the next case start paused and fail, so it is closed here,
        // and the flags a case may have set are cleared below.
        if (pause->paused) pause->OnContinue();
        GameUIController::instance->gameOver = GameUIController::instance->completed = false;
        TransitionManager::instance->loading = false;
    }
}

TEST_F(PausePanelTest, TheJumpArcIsRecomputedOnlyWhenTheStickChangedSize) {
    StartRun();
    pause->OnPaused();
    Control(pause->musicSlider)->SetValue(0.9f);
    pause->OnContinue();
    // Moving only the music slider must not cost a new arc.
    EXPECT_EQ(RecomputedArcs(), 0);
    pause->OnPaused();
    pause->OnPaused();  // the button and an advert: the panel stays open, the size is taken again
    EXPECT_TRUE(Paused());
    Control(pause->joystickSlider)->SetValue(1.3f);
    pause->OnContinue();
    // The total since the start: 0 from the first pause plus 1 for the stick's change to 1.3, even
    // though OnPaused ran twice before it.
    EXPECT_EQ(RecomputedArcs(), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("joystick_size"), 1.3f);
}

TEST_F(PausePanelTest, TheMenuQuestionDeclinedKeepsThePauseAndAcceptedLeavesForTheMainMenu) {
    StartRun();
    pause->OnPaused();
    GameObject* panel = pause->panel->transform().Find("Panel")->gameObject();
    Click("MenuButton", panel);
    ASSERT_TRUE(pause->closeQuestionWindow->activeSelf());
    // Kept for both visits to the question: the window is only hidden by NoButton, so the same
    // panel serves for YesButton.
    GameObject* question = pause->closeQuestionWindow->transform().Find("Panel")->gameObject();
    Click("NoButton", question);
    EXPECT_FALSE(pause->closeQuestionWindow->activeSelf());
    EXPECT_TRUE(Paused());
    Click("MenuButton", panel);
    Click("YesButton", question);
    // Time and sound must be running again right after the click, before the menu scene has
    // loaded.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(runtime().sound().listenerPaused());
    Advance(1.5f);
    EXPECT_EQ(loads.back(), 2);
    // The controller goes with its scene and must leave no stale instance behind.
    EXPECT_EQ(PauseController::instance, nullptr);
}

TEST_F(PausePanelTest, ThePlayerIdShowsADashUntilTheServerGivesOne) {
    StartRun();
    EXPECT_EQ(pause->playerIdText->text, "-");
    ServerManager::instance->playerID = 77;
    // The label does not follow the number by itself here; the call rewrites it.
    pause->UpdatePlayerID();
    EXPECT_EQ(pause->playerIdText->text, "77");
}

}  // namespace
