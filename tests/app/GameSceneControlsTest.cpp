// The game scene's controls as the program assembles them, headless, played through the input driver:
// a finger on the on-screen stick walks the child (on a computer too, beside the keys), the stick is put
// back to its centre around an advert, and the mouse turns the view by its motion whatever the frame rate.
#include <cmath>

#include "platform/core/Time.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "services/MediationManager.h"
#include "support/MenuClickTest.h"

namespace {

constexpr float kReach = 100.0f;  // the knob's reach per axis, interface units

class GameSceneControlsTest : public MenuClickTest {
protected:
    GameSceneControlsTest() { GameScenes::SetGameLevel("player_test"); }
    ~GameSceneControlsTest() override { GameScenes::SetGameLevel(""); }

    void StartRun() {
        OpenMenu();
        engine().scenes().LoadScene(5);
        Advance(1.5f);
        ASSERT_EQ(loads.back(), 5);
        Advance(7.0f);  // the first day text, then the hand-over
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        child = PlayersManager::instance->GetChild();
        ASSERT_FALSE(child->blocked) << "the child plays";
        ASSERT_TRUE(GameUIController::Shown(ui->joystickUI));
    }
    Vector2 StickCentre() { return Centre(ui->joystickUI.get()); }
    Vector3 Knob() const { return ui->j->knob->transform().localPosition; }
    Vector3 Feet() const { return child->transform().position(); }
    // Ground speed over `seconds` of play, m/s.
    float WalkSpeed(float seconds) {
        Vector3 from = Feet();
        Advance(seconds);
        Vector3 d = Feet() - from;
        d.y = 0;
        return d.magnitude() / seconds;
    }

    GameUIController* ui = nullptr;
    PlayerController* child = nullptr;
};

TEST_F(GameSceneControlsTest, AFingerOnTheStickWalksTheChildAtFullSpeedEvenDiagonally) {
    StartRun();
    const Vector2 centre = StickCentre();
    struct Case {
        const char* what;
        Vector2 pull;  // screen pixels from the stick's centre, down positive
    };
    const Case cases[] = {
        {"ahead", {0, -400}},
        {"to the right", {400, 0}},
        {"ahead and to the right", {400, -400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.TouchDown(1, centre);
        Step();
        driver.TouchMove(1, centre + c.pull);
        Step(2);
        // The knob stays inside its square: each axis at most the stick's reach.
        EXPECT_LE(std::abs(Knob().x), kReach);
        EXPECT_LE(std::abs(Knob().y), kReach);
        EXPECT_NEAR(WalkSpeed(0.3f), PlayerMovement::kStandSpeed, 0.15f);
        driver.TouchUp(1, centre + c.pull);
        Step();
        EXPECT_EQ(Knob(), Vector3::zero()) << "the knob goes back when the finger lifts";
        EXPECT_LT(WalkSpeed(0.3f), 0.05f);
        child->controller->Teleport(child->playerStartPosition->transform().position());
        Step();
    }
    // The keys still walk him once the finger is off the stick.
    driver.PressKey(KeyCode::W);
    Step();
    EXPECT_NEAR(WalkSpeed(0.3f), PlayerMovement::kStandSpeed, 0.15f);
    driver.ReleaseKey(KeyCode::W);
    Step();
}

TEST_F(GameSceneControlsTest, TheStickIsPutBackToItsCentreWhenAnAdvertStartsAndWhenItCloses) {
    StartRun();
    const Vector2 centre = StickCentre();
    driver.TouchDown(1, centre);
    Step();
    driver.TouchMove(1, centre + Vector2(0, -400));
    Step(2);
    ASSERT_GT(Knob().y, 50.0f);
    MediationManager::instance->OnAdStarted();
    EXPECT_EQ(Knob(), Vector3::zero());
    driver.TouchMove(1, centre + Vector2(0, -300));  // the finger is still down under the advert
    Step(2);
    MediationManager::instance->OnAdClosed();
    EXPECT_EQ(Knob(), Vector3::zero());
    driver.TouchUp(1, centre);
    Step();
}

TEST_F(GameSceneControlsTest, TheSameMouseMotionTurnsTheViewAlikeAtAnyFrameRate) {
    StartRun();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    // 600 pixels to the right over one second, in frames of 1/60 s, 1/30 s and 1/12 s.
    const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 12.0f};
    float turns[3] = {};
    Vector2 at = StickCentre() + Vector2(500, 0);
    driver.MoveMouse(at);
    Step();
    for (int i = 0; i < 3; ++i) {
        const int frames = static_cast<int>(std::lround(1.0f / steps[i]));
        const float before = look->desiredX;
        for (int f = 0; f < frames; ++f) {
            at = at + Vector2(600.0f / frames, 0);
            driver.MoveMouse(at);
            Step(1, steps[i]);
        }
        Step(1, steps[i]);
        turns[i] = look->desiredX - before;
        at = at - Vector2(600, 0);
        driver.MoveMouse(at);
        Step(1, steps[i]);
        look->desiredX = before;
    }
    EXPECT_GT(turns[0], 50.0f);
    EXPECT_NEAR(turns[1], turns[0], 0.5f);
    EXPECT_NEAR(turns[2], turns[0], 0.5f);
}

}  // namespace

