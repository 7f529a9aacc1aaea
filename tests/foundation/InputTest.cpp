/*
 * Feeds key and mouse events to the engine's input through a driver or the raw queue, runs a
 * frame, and reads the result back through the static Input calls. Events count only once Step has
 * run, so each check follows one. The last test uses no world at all and expects resting values.
 */
#include <gtest/gtest.h>

#include "foundation/Input.h"
#include "platform/input/InputDriver.h"
#include "support/TestWorld.h"

namespace {

using InputTest = TestWorld;

TEST_F(InputTest, MovementAxesFromLettersAndArrows) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::UpArrow}, 0, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::A, KeyCode::DownArrow}, -1, -1},
        {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
    };
    InputDriver driver(runtime().input());
    for (const Case& c : cases) {
        for (KeyCode k : c.held) driver.PressKey(k);
        Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Keys are let go and a frame is run so that the next case starts with nothing held.
        for (KeyCode k : c.held) driver.ReleaseKey(k);
        Step();
    }
    EXPECT_EQ(Input::GetAxis("Sideways"), 0);
}

TEST_F(InputTest, MouseAxesAreTheLastFrameMotionUpPositive) {
    InputDriver driver(runtime().input());
    // Gives the pointer a known place first; its motion is used up by the Step, so only the later
    // moves are measured.
    driver.MoveMouse({100, 100});
    Step();
    // Both moves fall in one frame and add up: x goes 100 to 140, +40, and y goes 100 to 60, -40.
    // At 0.1 per pixel, with y turned over, both axes read 4.
    driver.MoveMouse({130, 80});
    driver.MoveMouse({140, 60});
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 4.0f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, HeldPointerReportsItsMotionWithoutMoving) {
    // In relative mode the window reports motion while the pointer stays where it is.
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = {50, 50};
    e.motion = {-20, 10};
    e.hasMotion = true;
    // Queued twice at the same position, so only the reported motion can give the sum: -40 and 20
    // pixels become -4 and, turned over, -2.
    runtime().input().Queue(e);
    runtime().input().Queue(e);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
}

TEST(InputWithoutEngine, EverythingAtRest) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::touches().empty());
}

}  // namespace
