// Fingers on the in-game interface: a drag on the look side turns the camera through the drag zone,
// while the stick and the buttons take their own touches.
#include <gtest/gtest.h>

#include "platform/input/InputDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "support/TestWorld.h"

namespace {

class TouchLookTest : public TestWorld {
protected:
    TouchLookTest() {
        look = Make("Camera")->AddComponent<SimpleSmoothMouseLook>();
        ui = GameInterfaceScreen::Build(scene());
        Advance(2.2f);  // the first day text has let touches through
        GameUIController::SetShown(ui->joystickUI, true);
        GameUIController::SetShown(ui->actionButton, true);
        Step();
    }
    InputDriver driver() { return InputDriver(runtime().input()); }
    // A finger from `from` to `to` (screen pixels, y down) in steps of a frame, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        driver().TouchDown(1, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            driver().TouchMove(1, from + (to - from) * t);
            Step();
        }
        driver().TouchUp(1, to);
        Step();
    }
    Vector2 Centre(const Ref<GameObject>& widget) {
        const Rect& r = widget->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    SimpleSmoothMouseLook* look;
    GameUIController* ui;
};

TEST_F(TouchLookTest, ADragOnTheLookSideTurnsTheViewAndDraggingUpLooksUp) {
    Drag({800, 400}, {900, 400});
    EXPECT_GT(look->desiredX, 1.0f);
    EXPECT_FALSE(look->draging);
    float yaw = look->desiredX;
    Drag({800, 400}, {800, 340});
    EXPECT_LT(look->desiredY, -0.5f);
    EXPECT_FLOAT_EQ(look->desiredX, yaw);
}

TEST_F(TouchLookTest, ADragThatStartsOnTheLeftThirdDoesNotTurnTheView) {
    Drag({300, 200}, {600, 200});
    EXPECT_FLOAT_EQ(look->desiredX, 0.0f);
}

TEST_F(TouchLookTest, TheStickTakesItsOwnFingerAndLetsTheKnobGoWhenItLifts) {
    Vector2 centre = Centre(ui->joystickUI);
    Vector2 knob;
    driver().TouchDown(2, centre);
    Step();
    for (int i = 1; i <= 4; ++i) {
        driver().TouchMove(2, centre + Vector2{0, -100.0f * static_cast<float>(i)});  // up the screen
        Step();
    }
    knob = {ui->j->knob->transform().localPosition.x, ui->j->knob->transform().localPosition.y};
    EXPECT_NEAR(knob.x, 0.0f, 1e-3f);
    EXPECT_NEAR(knob.y, 100.0f, 1e-3f);  // held at the edge however far the finger goes
    // Its reach is a square: up and to the right, each axis goes to its own edge.
    driver().TouchMove(2, centre + Vector2{400, -400});
    Step();
    EXPECT_EQ(ui->j->knob->transform().localPosition, Vector3(100, 100, 0));
    EXPECT_FLOAT_EQ(look->desiredX, 0.0f);
    EXPECT_FLOAT_EQ(look->desiredY, 0.0f);
    driver().TouchUp(2, centre);
    Step();
    EXPECT_EQ(ui->j->knob->transform().localPosition, Vector3::zero());
}

TEST_F(TouchLookTest, AFingerOnTheStickAndOneOnTheLookSideWorkTogether) {
    Vector2 centre = Centre(ui->joystickUI);
    driver().TouchDown(2, centre);
    driver().TouchDown(1, {800, 400});
    Step();
    for (int i = 1; i <= 5; ++i) {
        driver().TouchMove(2, centre + Vector2{20.0f * static_cast<float>(i), 0});
        driver().TouchMove(1, {800.0f + 20.0f * static_cast<float>(i), 400});
        Step();
    }
    EXPECT_GT(ui->j->knob->transform().localPosition.x, 30.0f);
    EXPECT_GT(look->desiredX, 1.0f);
}

TEST_F(TouchLookTest, APressOnAButtonClicksItInsteadOfLooking) {
    int clicks = 0;
    ui->actionButton->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Vector2 at = Centre(ui->actionButton);
    driver().TouchDown(1, at);
    Step();
    driver().TouchUp(1, at);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(look->desiredX, 0.0f);
}

}  // namespace
