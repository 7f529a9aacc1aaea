/*
 * Checks how heads turn towards a target at three levels: the angle and bend formulas on plain
 * numbers, the bones of a small figure after the look has settled, and the condition under which
 * the nun's head follows. Figure() builds the bones and one bending chain, and Target() puts a
 * point at a known angle, so the expected yaw follows from the bend formula. The settling tests
 * allow four seconds before they measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/HeadLookBalloon.h"
#include "ai/HeadLookSimple.h"
#include "ai/HeadLookVexmoor.h"
#include "ai/ZombieBehaviour.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;

// The sign depends on the axis: forward to right about up is positive, and by the same rule
// forward to up about right is negative.
TEST(HeadLookMathTest, AngleAroundAxisIsSignedAndIgnoresTheAxisPart) {
    const Vector3 up = Vector3::up();
    struct Case {
        Vector3 a, b, axis;
        float angle;
    } cases[] = {
        {Vector3::forward(), Vector3::right(), up, 90},
        {Vector3::forward(), Vector3::left(), up, -90},
        {Vector3::forward(), Vector3::forward(), up, 0},
        {Vector3::forward(), Vector3(1, 5, 1), up, 45},  // the upward part does not count
        {Vector3::forward(), Vector3::back(), up, 180},
        {Vector3::forward(), Vector3::up(), Vector3::right(), -90},
    };
    for (const Case& c : cases) EXPECT_NEAR(HeadLook::AngleAroundAxis(c.a, c.b, c.axis), c.angle, 0.01f);
}

TEST(HeadLookMathTest, TheBendFollowsTheDeadZoneTheShareAndTheLimits) {
    // The dead zone is taken off first, then the share applied: (40 - 10) * 0.6 = 18. The bend
    // also leaves at most 30 degrees uncovered, so 100 gives 100 - 30 = 70 and not 60, and it
    // stops at 80, as for 170. A negative multiplier turns the sign round, which is why -100 with
    // -0.6 gives +70.
    struct Case {
        float threshold, multiplier, angle, bend;
    } cases[] = {
        {0, 0.6f, 0, 0},      {0, 0.6f, 40, 24},  {10, 0.6f, 40, 18}, {10, 0.6f, -40, -18},
        {0, 0.6f, 100, 70},   {0, 0.6f, 170, 80}, {10, 0.6f, 10, 0},  {10, 0.6f, 5, 0},
        {10, 0.6f, 20, 6},    {0, -0.6f, 40, -24}, {0, -0.6f, -100, 70},
    };
    for (const Case& c : cases) {
        BendingSegment s;
        s.thresholdAngleDifference = c.threshold;
        s.bendingMultiplier = c.multiplier;
        EXPECT_NEAR(s.BendFor(c.angle), c.bend, 1e-4f) << c.threshold << " " << c.multiplier << " " << c.angle;
    }
}

class HeadLookWorld : public TestWorld {
protected:
    // A figure at the origin facing +z: neck at 1.5 m, head 0.2 above it, a jaw on the head with a chin ahead;
    // one chain from neck to head with a dead zone of 10 degrees.
    template <class T>
    T* Figure(const std::string& name) {
        GameObject* root = Make(name);
        GameObject* neck = Bone("neck", root, {0, 1.5f, 0});
        GameObject* head = Bone("head", neck, {0, 0.2f, 0});
        jaw = Bone("jaw", head, {0, -0.05f, 0.05f});
        Bone("chin", jaw, {0, 0, 0.1f});
        // The local variable hides the member, hence this->. A new figure replaces head and jaw,
        // so HeadYaw() measures the figure built last.
        this->head = head;
        auto* look = root->AddComponent<T>();
        BendingSegment s;
        s.firstTransform = neck;
        s.lastTransform = head;
        s.thresholdAngleDifference = 10;
        look->segments.push_back(s);
        look->overrideAnimation = true;  // nothing animates these bones
        return look;
    }
    GameObject* Bone(const std::string& name, GameObject* parent, const Vector3& local) {
        GameObject* g = Make(name);
        g->transform().SetParent(&parent->transform(), false);
        g->transform().localPosition = local;
        return g;
    }
    // A point 10 m from the head, `deg` degrees to its right.
    GameObject* Target(float deg) {
        GameObject* t = Make("target");
        // The height 1.7 is the neck's 1.5 plus the head's 0.2, so the target is level with the
        // head and asks for a sideways turn alone.
        t->transform().SetPosition(Vector3(0, 1.7f, 0) + Quaternion::AngleAxis(deg, Vector3::up()) * Vector3(0, 0, 10));
        return t;
    }
    float HeadYaw() const {
        // Taking x before z gives 0 for a head facing +z and positive degrees to the right, the
        // same sense as Target().
        const Vector3 f = head->transform().forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    GameObject* head = nullptr;
    GameObject* jaw = nullptr;
};

TEST_F(HeadLookWorld, TheHeadSettlesOnTheBendTheLimitsGive) {
    struct Case {
        float target, multiplier, yaw;
    } cases[] = {{0, 0.6f, 0}, {40, 0.6f, 18}, {-40, 0.6f, -18}, {100, 0.6f, 70}, {40, -0.6f, -18}};
    // With the figure's dead zone of 10, a target at 100 gives the larger of 90 * 0.6 = 54 and 100
    // - 30 = 70.
    for (const Case& c : cases) {
        auto* look = Figure<HeadLookSimple>("npc");
        look->segments[0].bendingMultiplier = c.multiplier;
        look->targetTrans = Target(c.target);
        Advance(4.0f);
        EXPECT_NEAR(HeadYaw(), c.yaw, 0.5f) << c.target << " " << c.multiplier;
        look->gameObject()->SetActive(false);
    }
}

TEST_F(HeadLookWorld, AHeldJointKeepsItsDirectionOnlyAsFarAsItsEffectSays) {
    // With effect 0 the jaw keeps pointing ahead while the head turns 18 degrees; with effect 1 it
    // takes the whole turn.
    struct Case {
        float effect;
        float chinYaw;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 18.0f}};
    for (const Case& c : cases) {
        auto* look = Figure<HeadLookSimple>("npc");
        look->nonAffectedJoints.push_back({jaw, c.effect});
        look->nonAffectedJoints.push_back({look->segments[0].lastTransform->transform().GetChild(0)->GetChild(0)->gameObject(), 0.0f});  // the chin: no child, left alone
        look->targetTrans = Target(40);
        Advance(4.0f);
        // The line from jaw to chin shows where the jaw points, which is what a held joint is
        // meant to keep.
        const Vector3 d = jaw->transform().GetChild(0)->position() - jaw->transform().position();
        EXPECT_NEAR(std::atan2(d.x, d.z) * Mathf::Rad2Deg, c.chinYaw, 0.5f) << c.effect;
        look->gameObject()->SetActive(false);
    }
}

TEST_F(HeadLookWorld, WithTheGameStoppedTheBalloonLookRestsAndThePlainOneRuns) {
    auto* plain = Figure<HeadLookSimple>("plain");
    auto* balloon = Figure<HeadLookBalloon>("balloon");
    GameObject* target = Target(40);
    plain->targetTrans = target;
    balloon->lookTarget = target;
    // One frame of running time lets both looks take up the first target before time is stopped.
    Step();
    Time::SetTimeScale(0.0f);
    // Moves the target from 40 to 45 degrees while time stands still; a look that still runs
    // copies the new position, a resting one keeps the old.
    target->transform().SetPosition({5, 1.7f, 5});
    Step();
    EXPECT_EQ(plain->target, Vector3(5, 1.7f, 5));
    EXPECT_NE(balloon->target, Vector3(5, 1.7f, 5));
    // The time scale is global and would otherwise stay at zero for the tests that run afterwards.
    Time::SetTimeScale(1.0f);
}

TEST_F(HeadLookWorld, TheNunsHeadFollowsOnlyWhileSheSeesThePlayerInViewOrStudiesTheDoll) {
    auto* nun = Make("nun")->AddComponent<ZombieBehaviour>();
    struct Case {
        const char* name;
        float timeScale;
        bool ghost;
        S state;
        A anim;
        bool sees, inFov;
        bool follows;
    } cases[] = {
        {"sees him in view", 1, false, S::FOLLOWING_PLAYER, A::RUN, true, true, true},
        {"sees him out of view", 1, false, S::FOLLOWING_PLAYER, A::RUN, true, false, false},
        {"does not see him", 1, false, S::IDLE, A::IDLE, false, true, false},
        {"studies the doll", 1, false, S::LOOKING_DOLL, A::IDLE, false, false, true},
        {"ghost, studies the doll", 1, true, S::LOOKING_DOLL, A::IDLE, false, false, true},
        {"ghost, sees him", 1, true, S::FOLLOWING_PLAYER, A::RUN, true, true, false},
        {"frozen", 1, false, S::NONE, A::IDLE, true, true, false},
        {"climbing", 1, false, S::FOLLOWING_PLAYER, A::CLIMBING, true, true, false},
        {"game stopped", 0, false, S::LOOKING_DOLL, A::IDLE, true, true, false},
    };
    // Follows() is asked directly, without stepping the world, so the nun's fields can be set to
    // any mixture. The rows also show which rule wins: studying the doll needs neither sight nor
    // view and works for a ghost, but a stopped game overrules it.
    for (const Case& c : cases) {
        nun->ghostMode = c.ghost;
        nun->state = c.state;
        nun->animState = c.anim;
        nun->canSeePlayer = c.sees;
        nun->isInFov = c.inFov;
        EXPECT_EQ(HeadLookVexmoor::Follows(*nun, c.timeScale), c.follows) << c.name;
    }
}

}  // namespace
