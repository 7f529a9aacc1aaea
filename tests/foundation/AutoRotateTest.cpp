// Spinning props turn about their own enabled axes at Speed degrees per second.
#include "foundation/AutoRotate.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using AutoRotateTest = TestWorld;

// The all-false row guards against a component that turns something even when no axis is enabled.
TEST_F(AutoRotateTest, TurnsOnlyAboutTheEnabledAxes) {
    struct Case {
        bool x, y, z;
        Vector3 euler;  // expected after half a second at 90 degrees per second
    };
    const Case cases[] = {
        {true, false, false, {45, 0, 0}},
        {false, true, false, {0, 45, 0}},
        {false, false, true, {0, 0, 45}},
        {false, false, false, {0, 0, 0}},
    };
    std::vector<AutoRotate*> spinners;
    for (const Case& c : cases) {
        auto* r = Make("fan")->AddComponent<AutoRotate>();
        r->Speed = 90;
        r->RotateOnX = c.x;
        r->RotateOnY = c.y;
        r->RotateOnZ = c.z;
        spinners.push_back(r);
    }
    // Two frames of 0.25 s at 90 degrees per second make 22.5 + 22.5 = 45 degrees. Turns about one
    // axis simply add up, so a single Euler rotation is a valid expectation here.
    Step(2, 0.25f);
    for (size_t i = 0; i < spinners.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(spinners[i]->transform().localRotation, Quaternion::Euler(c.euler))
            << c.x << c.y << c.z << " gives " << spinners[i]->transform().localEulerAngles().x << ","
            << spinners[i]->transform().localEulerAngles().y << "," << spinners[i]->transform().localEulerAngles().z;
    }
}

TEST_F(AutoRotateTest, EveryAxisTurnsEachFrameByTheFrameStep) {
    auto* r = Make("fan")->AddComponent<AutoRotate>();
    r->Speed = 90;
    Step(2, 0.25f);
    // One frame turns 90 x 0.25 = 22.5 degrees on each axis. Rotations about different axes do not
    // commute, so two such frames are the product step * step and not Euler(45, 45, 45).
    Quaternion step = Quaternion::Euler(22.5f, 22.5f, 22.5f);
    EXPECT_EQ(r->transform().localRotation, step * step);
}

TEST_F(AutoRotateTest, TurnsAboutItsOwnAxes) {
    GameObject* prop = Make("prop");
    // The tilt separates the prop's own up axis from the world's. A turn about world Y would carry
    // the tilted up vector away and fail the first check below.
    prop->transform().localRotation = Quaternion::Euler(0, 0, 90);
    Vector3 up = prop->transform().up();
    Vector3 forward = prop->transform().forward();
    auto* r = prop->AddComponent<AutoRotate>();
    r->Speed = 90;
    r->RotateOnX = r->RotateOnZ = false;
    Step(4, 0.25f);
    // A quarter turn about its own (tilted) up axis: up stays, forward turns a right angle.
    EXPECT_EQ(prop->transform().up(), up);
    EXPECT_NEAR(Vector3::Angle(prop->transform().forward(), forward), 90.0f, 1e-3f);
}

// No frame is run, so these are the values as constructed. The test of all three axes sets only
// Speed and relies on the flags being on by default.
TEST_F(AutoRotateTest, DefaultsSpinSlowlyOnEveryAxis) {
    auto* r = Make("fan")->AddComponent<AutoRotate>();
    EXPECT_FLOAT_EQ(r->Speed, 5.0f);
    EXPECT_TRUE(r->RotateOnX && r->RotateOnY && r->RotateOnZ);
}

}  // namespace
