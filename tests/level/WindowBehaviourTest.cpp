#include <gtest/gtest.h>

#include "level/WindowBehaviour.h"
#include "player/PlayerWorld.h"

namespace {

class LookOutTest : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }
};

// Touched, the window takes the camera to its look-out point and holds the child still; touched again,
// he steps back to his own eyes and may walk.
TEST_F(LookOutTest, TheWindowTakesTheViewOutAndBack) {
    GameObject* pane = Box("window", {0, 1.5f, 1}, {1, 1, 0.05f})->gameObject();
    auto* window = pane->AddComponent<WindowBehaviour>();
    window->type = OpenCloseBehaviour::objectType::WINDOW;
    GameObject* outside = Make("look-out");
    outside->transform().SetPosition({0, 1.5f, 1.2f});
    window->camPosition = outside;
    StepPhysics(2);
    EXPECT_EQ(WindowBehaviour::instance.get(), window);

    window->Touched(true, false, nullptr);
    EXPECT_TRUE(window->isInside);
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(Shown(&GameUIController::standupButton));
    EXPECT_EQ(look->transform().position(), Vector3(0, 1.5f, 1.2f));
    EXPECT_EQ(window->state, OpenCloseBehaviour::openState::CLOSED);  // the window itself stays shut

    window->Touched(true, false, nullptr);
    EXPECT_FALSE(window->isInside);
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(Shown(&GameUIController::standupButton));
    EXPECT_NE(look->transform().position(), Vector3(0, 1.5f, 1.2f));
}

// The look-out hides the stick and shows it again whether or not the bodies use it.
TEST_F(LookOutTest, TheStickGoesAndComesBackWithTheLookOutWhateverItsUse) {
    auto* window = Box("window", {0, 1.5f, 1}, {1, 1, 0.05f})->gameObject()->AddComponent<WindowBehaviour>();
    window->type = OpenCloseBehaviour::objectType::WINDOW;
    StepPhysics(2);
    for (bool used : {true, false}) {
        SCOPED_TRACE(used ? "in use" : "not in use");
        ui->useJoystick = used;
        GameUIController::SetShown(ui->joystickUI, true);
        window->Touched(true, false, nullptr);
        EXPECT_FALSE(Shown(&GameUIController::joystickUI));
        window->Touched(true, false, nullptr);
        EXPECT_TRUE(Shown(&GameUIController::joystickUI));
    }
}

}  // namespace
