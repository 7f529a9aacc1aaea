// Rotations: Euler angles both ways, rotating vectors, and looking along a direction.
#include <gtest/gtest.h>

#include "platform/core/Quaternion.h"

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    // Compares by distance, so both direction and length count, and tol is in the units of the
    // vectors.
    if (Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// Euler angles compared as angles: 359.99 and 0 are one value.
::testing::AssertionResult SameAngles(const Vector3& a, const Vector3& b) {
    // DeltaAngle takes the short way round, so 350 and -10 are 0 apart. The sign of the difference
    // does not matter here.
    auto d = [](float x, float y) { return std::fabs(Mathf::DeltaAngle(x, y)); };
    if (d(a.x, b.x) < 0.01f && d(a.y, b.y) < 0.01f && d(a.z, b.z) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    // Negative angles come back with 360 added: {-60, 200, -100} reads {300, 200, 260}. A pitch of
    // 120 reads as 180 - 120 = 60, with yaw and roll each turned by 180.
    const struct {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},   {{-10, 0, 0}, {350, 0, 0}},
        {{0, 370, 0}, {0, 10, 0}},        {{0, -90, 0}, {0, 270, 0}},     {{0, 180, 0}, {0, 180, 0}},
        {{45, 90, 0}, {45, 90, 0}},       {{89, 30, 20}, {89, 30, 20}},   {{30, -45, 60}, {30, 315, 60}},
        {{0, 0, 180}, {0, 0, 180}},       {{-60, 200, -100}, {300, 200, 260}},
        // Past straight up or down, the same rotation reads with the pitch folded back.
        {{120, 0, 0}, {60, 180, 180}},
        // Straight down: yaw and roll are one axis; the roll is read as 0.
        {{90, 0, 0}, {90, 0, 0}},          {{90, 40, 0}, {90, 40, 0}},
    };
    for (auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        EXPECT_TRUE(SameAngles(q.eulerAngles(), c.out)) << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
        // Angles that read differently must still build the same rotation, as {60, 180, 180} does
        // for {120, 0, 0}.
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q) << "round trip of " << c.in.x << ", " << c.in.y << ", "
                                                            << c.in.z;
    }
}

// The single-axis rows fix the signs: positive yaw turns forward to the right, positive pitch
// turns it down, positive roll lifts right to up. The rows with two angles fix the order. For {90,
// 90, 0}, pitch takes forward to down and yaw leaves it there; yaw first would give right, which
// pitch does not move.
TEST(QuaternionTest, EulerAnglesTurnVectorsYawPitchAndRoll) {
    const struct {
        Vector3 euler, v, rotated;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
        // Roll first, then pitch, then yaw.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.rotated))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(QuaternionTest, LookRotationFacesTheDirectionWithTheUpAsAsked) {
    // Neither vector needs unit length, as the rows with 5, 3 and 7 show. With right as the up
    // vector, the roll is 270, because that roll carries up to right.
    const struct {
        Vector3 forward, up, euler;
    } cases[] = {
        {{0, 0, 1}, Vector3::up(), {0, 0, 0}},      {{1, 0, 0}, Vector3::up(), {0, 90, 0}},
        {{-1, 0, 0}, Vector3::up(), {0, 270, 0}},   {{0, 0, -1}, Vector3::up(), {0, 180, 0}},
        {{1, 0, 1}, Vector3::up(), {0, 45, 0}},     {{0, -1, 1}, Vector3::up(), {45, 0, 0}},
        {{0, 0, 5}, Vector3::right(), {0, 0, 270}}, {{3, 0, 0}, {0, 7, 0}, {0, 90, 0}},
        // Along the up axis itself: looking straight down or up, no roll.
        {{0, -1, 0}, Vector3::up(), {90, 0, 0}},    {{0, 1, 0}, Vector3::up(), {270, 0, 0}},
    };
    for (auto& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The input may have any length, while the rotated forward has length 1, so it is compared
        // with the normalized direction. This says nothing about the roll around that direction;
        // the angles below check it.
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
        EXPECT_TRUE(SameAngles(q.eulerAngles(), c.euler))
            << "LookRotation(" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")";
    }
    // A zero vector has no direction to face, and the result is then the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(QuaternionTest, AnglesInterpolationAndInverse) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 100, 0);
    // The yaws are 10 and 100, so they lie 90 apart.
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 0.01f);
    // Halfway is 10 + 45 = 55.
    EXPECT_TRUE(SameAngles(Quaternion::Slerp(a, b, 0.5f).eulerAngles(), {0, 55, 0}));
    // A step of 30 from 10 gives 40. In the next check the step of 120 is more than the 90 left,
    // and it stops at b instead of overshooting.
    EXPECT_TRUE(SameAngles(Quaternion::RotateTowards(a, b, 30.0f).eulerAngles(), {0, 40, 0}));
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120.0f) == b);
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::identity());
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::up()) == Quaternion::Euler(0, 90, 0));
}

}  // namespace
