// Footprint particles take the y component of the walker's rotation quaternion as start rotation.
#include "foundation/BloodStepsBehaviour.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using BloodStepsBehaviourTest = TestWorld;

TEST_F(BloodStepsBehaviourTest, StartRotationFollowsTheQuaternionsY) {
    GameObject* nun = Make("nun");
    auto* particles = Make("bloodSteps")->AddComponent<ParticleSystem>();
    auto* steps = Make("steps")->AddComponent<BloodStepsBehaviour>();
    steps->particles = particles;
    steps->followRotationY = nun;

    struct Case {
        float yawDeg, expected;  // expected = sin(yaw / 2), the quaternion's y
    };
    // A rotation by an angle about Y has sin(angle / 2) as its quaternion y, so 90 degrees gives
    // sin 45 = 0.7071 and -90 gives the negative. The particles receive that number itself, not an
    // angle in degrees or radians. One Step per yaw shows that the value is copied again as the
    // walker turns.
    for (Case c : {Case{0, 0}, Case{90, std::sqrt(0.5f)}, Case{180, 1}, Case{-90, -std::sqrt(0.5f)}}) {
        nun->transform().SetRotation(Quaternion::AngleAxis(c.yawDeg, Vector3::up()));
        Step();
        EXPECT_NEAR(particles->main.startRotation, c.expected, 1e-5f) << c.yawDeg;
    }
}

TEST_F(BloodStepsBehaviourTest, WithoutParticlesOrWalkerNothingHappens) {
    auto* particles = Make("bloodSteps")->AddComponent<ParticleSystem>();
    // followRotationY stays unset below. The non-zero start value makes a stray write of 0
    // visible.
    particles->main.startRotation = 0.3f;
    auto* steps = Make("steps")->AddComponent<BloodStepsBehaviour>();
    steps->particles = particles;
    Step();
    EXPECT_FLOAT_EQ(particles->main.startRotation, 0.3f);
}

}  // namespace
