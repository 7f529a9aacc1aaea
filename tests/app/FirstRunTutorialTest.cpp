// The tutorial of a first run in the school as the program assembles it, from the logo through the menus
// into the game scene, played with the keys and the mouse: a new player gets it after the first day's
// hand-over, a returning one (who finished it before) plays without it.
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/TutorialController.h"
#include "support/MenuClickTest.h"
#include "support/TutorialDone.h"

namespace {

class FirstRunTutorial : public MenuClickTest {
protected:
    // Into the school from the menus, until the first day's cut-scene has handed the child over.
    void StartRun() {
        OpenMenu();
        engine().scenes().LoadScene(5);
        Advance(1.5f);
        ASSERT_EQ(loads.back(), 5);
        child = PlayersManager::instance->GetChild();
        ASSERT_NE(child, nullptr);
        ui = GameUIController::instance;
        tutorial = TutorialController::instance;
        ASSERT_NE(tutorial, nullptr) << "the school holds the tutorial";
        UntilTheHandOver();
        ASSERT_FALSE(child->blocked);
        Advance(0.5f);
    }
    std::string Message() const { return MessagesManager::instance->shownTerm; }
    void MoveMouseBy(float dx) {
        driver.MoveMouse({640 + dx, 360});
        Step(2);
    }

    PlayerController* child = nullptr;
    GameUIController* ui = nullptr;
    TutorialController* tutorial = nullptr;
};

}  // namespace

TEST_F(FirstRunTutorial, ANewPlayerGetsTheTutorialAfterTheFirstHandOver) {
    StartRun();
    EXPECT_TRUE(tutorial->isEnabled);
    EXPECT_TRUE(tutorial->running());
    EXPECT_EQ(Message(), "tutorial_0");
    EXPECT_TRUE(GameUIController::Shown(tutorial->cameraInteractionPanel)) << "the look area's picture";
    EXPECT_FALSE(GameUIController::Shown(ui->pauseButton));
    EXPECT_FALSE(GameUIController::Shown(ui->shopButton));
    // Meanwhile the nun neither hears nor decides, and the child's touches wait for the last step.
    EXPECT_TRUE(TutorialController::IsOn());
}

TEST_F(FirstRunTutorial, AReturningPlayerPlaysWithoutIt) {
    FinishedTheTutorial();
    StartRun();
    EXPECT_FALSE(tutorial->isEnabled);
    EXPECT_FALSE(tutorial->running());
    EXPECT_NE(Message(), "tutorial_0");
    EXPECT_TRUE(GameUIController::Shown(ui->pauseButton));
    EXPECT_TRUE(GameUIController::Shown(ui->shopButton));
}

TEST_F(FirstRunTutorial, ItIsPlayedThroughWithTheKeysAndTheMouseAndEndsForGood) {
    StartRun();
    ASSERT_TRUE(tutorial->running());
    // A look with the mouse.
    Advance(0.3f);
    driver.MoveMouse({640, 360});
    Step(1);
    MoveMouseBy(150);
    Advance(0.5f);
    EXPECT_EQ(tutorial->tutorialStep, 1);

    // A step with the keys, once the stick shows.
    Advance(4.5f);
    EXPECT_EQ(Message(), "tutorial_2");
    EXPECT_TRUE(GameUIController::Shown(ui->joystickUI));
    driver.PressKey(KeyCode::W);
    Step(10);
    driver.ReleaseKey(KeyCode::W);
    Advance(0.5f);
    EXPECT_EQ(tutorial->tutorialStep, 2);

    // The crouch key, once the stand button shows.
    Advance(4.5f);
    EXPECT_EQ(Message(), "tutorial_4");
    ASSERT_TRUE(GameUIController::Shown(ui->standupButton));
    Tap(KeyCode::C);
    Advance(0.5f);
    EXPECT_EQ(tutorial->tutorialStep, 3);
    Tap(KeyCode::C);  // up again
    Advance(6.5f);

    // Facing the drawer by the bed, the action button shows; the action key ends the tutorial.
    GameObject* drawer = GameObject::Find("start room drawer");
    ASSERT_NE(drawer, nullptr);
    const Vector3 at = drawer->transform().position();
    child->controller->Teleport(Vector3(at.x, 3.6f, at.z + 0.8f) + Vector3::up() * (child->controller->height / 2));
    Step(2);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    const Vector3 eye = look->transform().position();
    const float pitch = -std::atan2(at.y - eye.y, std::hypot(at.x - eye.x, at.z - eye.z)) * 180.0f / 3.14159265f;
    look->desiredX = 180;
    look->desiredY = pitch;
    child->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    look->transform().SetRotation(Quaternion::Euler(pitch, 180, 0));
    Advance(1.0f);
    ASSERT_TRUE(tutorial->interactStarted()) << "aiming at something starts the last step";
    ASSERT_TRUE(GameUIController::Shown(ui->actionButton));
    EXPECT_EQ(Message(), "tutorial_6");
    Tap(KeyCode::E);
    Step(2);
    EXPECT_FALSE(tutorial->isEnabled);
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::kPrefKey, 1), 0) << "stored as finished";
    EXPECT_EQ(Message(), "initial_message");
    EXPECT_TRUE(GameUIController::Shown(ui->pauseButton));
    EXPECT_TRUE(GameUIController::Shown(ui->shopButton));
    Advance(1.0f);
    EXPECT_EQ(tutorial->tutorialStep, 4);
}
