// The first-play tutorial driven by the player's input: a look with the mouse, a step with the keys, the
// crouch key and the action button, each ending its step; the initial message ends it for good.
#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "player/PlayerWorld.h"
#include "screens/MessagesManager.h"
#include "screens/TutorialController.h"

namespace {

class Tutorial : public PlayerWorld {
protected:
    void SetUp() override {
        VariablesGlobales::tutorialEnabled = true;
        OnFloor();
        GameObject* g = Make("tutorial");
        tutorial = g->AddComponent<TutorialController>();
        auto widget = [this](const char* name) {
            GameObject* w = Make(name);
            w->AddComponent<Image>();
            return Ref<GameObject>(w);
        };
        tutorial->cameraInteractionPanel = widget("look area");
        tutorial->joystickPanel = widget("stick");
        tutorial->joystickInteractionImage = widget("stick picture");
        tutorial->crouchButton = ui->standupButton;
        tutorial->pauseButton = ui->pauseButton;
        tutorial->hands_panel = widget("hands");
        Step();
    }
    std::string Message() const { return MessagesManager::instance->shownTerm; }
    void MoveMouseBy(float dx) {
        Keys().MoveMouse({640 + dx, 360});
        StepPhysics(2);
    }

    TutorialController* tutorial = nullptr;
};

}  // namespace

TEST_F(Tutorial, EachStepWaitsForItsControlAndTheLastPressEndsTheTutorialForGood) {
    ASSERT_TRUE(tutorial->isEnabled);
    tutorial->CanStartTutorial();
    StepPhysics(2);
    EXPECT_EQ(Message(), "tutorial_0");
    EXPECT_FALSE(GameUIController::Shown(ui->shopButton));
    EXPECT_FALSE(GameUIController::Shown(ui->pauseButton));
    EXPECT_TRUE(tutorial->cameraInteractionPanel->activeSelf());

    // A second start (a day lost meanwhile) runs no second tutorial.
    tutorial->CanStartTutorial();
    Advance(1.0f);
    EXPECT_EQ(tutorial->tutorialStep, 0);
    // Looking with the mouse ends the first step.
    Keys().MoveMouse({640, 360});
    StepPhysics(1);
    MoveMouseBy(120);
    Advance(0.4f);
    EXPECT_EQ(tutorial->tutorialStep, 1);
    EXPECT_FALSE(tutorial->cameraInteractionPanel->activeSelf());
    Advance(0.5f);
    EXPECT_EQ(Message(), "tutorial_1");

    // Walking: the stick shows, and a key of the stick ends the step.
    Advance(4.0f);
    EXPECT_EQ(Message(), "tutorial_2");
    EXPECT_TRUE(tutorial->joystickPanel->activeSelf());
    Hold(KeyCode::W, 10);
    Advance(0.4f);
    EXPECT_EQ(tutorial->tutorialStep, 2);

    // Crouching: the action button pressed now does not end anything.
    Advance(4.5f);
    EXPECT_EQ(Message(), "tutorial_4");
    EXPECT_TRUE(GameUIController::Shown(ui->standupButton));
    tutorial->OnInteractFinished();
    Tap(KeyCode::C);
    Advance(0.4f);
    EXPECT_EQ(tutorial->tutorialStep, 3);
    Advance(0.5f);
    EXPECT_EQ(Message(), "tutorial_5");
    Advance(4.2f);
    EXPECT_EQ(Message(), "tutorial_5") << "the early press still counts as a press here, so no call to find something";
    Advance(2.5f);
    EXPECT_TRUE(tutorial->isEnabled) << "the press during the crouch step does not count";

    // The next press of the action button ends the tutorial.
    ui->OnClickAction();
    StepPhysics(2);
    EXPECT_FALSE(tutorial->isEnabled);
    EXPECT_EQ(Message(), "initial_message");
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::kPrefKey, 1), 0);
    EXPECT_TRUE(GameUIController::Shown(ui->shopButton));
    EXPECT_TRUE(GameUIController::Shown(ui->pauseButton));
    tutorial->CanStartTutorial();
    Advance(1.0f);
    EXPECT_EQ(Message(), "initial_message") << "it never runs again";
}

TEST_F(Tutorial, ALookBeforeTheCameraStepEndsItAtItsFirstCheck) {
    tutorial->OnCameraControlFinished();
    tutorial->CanStartTutorial();
    Advance(0.5f);
    EXPECT_EQ(tutorial->tutorialStep, 1);
}

TEST_F(Tutorial, WithoutItsWidgetsOrWithTheSettingOffThereIsNoTutorial) {
    GameObject* g = Make("bare tutorial");
    auto* bare = g->AddComponent<TutorialController>();
    Step();
    EXPECT_FALSE(bare->isEnabled);
    VariablesGlobales::tutorialEnabled = false;
    auto* off = Make("off")->AddComponent<TutorialController>();
    EXPECT_FALSE(off->isEnabled);
}
