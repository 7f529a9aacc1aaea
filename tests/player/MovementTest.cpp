/*
 * Checks how the player moves and looks: table tests feed static functions, then a live child body
 * is stepped through physics on a floor. The live tests note a position, set fields or hold a key,
 * run a fixed number of steps and compare the distance covered; fifty steps make one second, so
 * that distance reads directly as a speed. Posture, mode, ladder and jump flags are often written
 * straight into the objects, so each test has to put the world into the state it needs before
 * stepping.
 */
#include <gtest/gtest.h>

#include "chapters/DreamModeManager.h"
#include "platform/animation/Animation.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerWorld.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "screens/Joystick.h"
#include "screens/TutorialController.h"

namespace {

TEST(StickMapping, DeadZoneOfFifteenAndFullInputAtForty) {
    // Past the dead zone the input grows evenly over the remaining 25 units and keeps the knob's
    // sign: 15.5 gives 0.5 / 25 = 0.02, and 27.5 gives 12.5 / 25 = 0.5.
    struct Case {
        float knob, input;
    } cases[] = {{0, 0}, {15, 0}, {-15, 0}, {15.5f, 0.02f}, {27.5f, 0.5f}, {40, 1}, {-40, -1}, {-27.5f, -0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(PlayerMovement::StickAxis(c.knob), c.input, 1e-5f) << c.knob;
}

TEST(SpeedTable, PostureModeAndBoots) {
    // Crawling halves the walking speed of its mode, and boots count only while standing. They set
    // a flat 5.0 instead of adding to the mode's speed, so in a dream they are a little slower
    // than the plain 5.2.
    struct Case {
        bool dream, standing, boots;
        float speed;
    } cases[] = {
        {false, true, false, 3.2f}, {false, false, false, 1.6f}, {true, true, false, 5.2f}, {true, false, false, 2.6f},
        {false, true, true, 5.0f},  {true, true, true, 5.0f},    {false, false, true, 1.6f}, {true, false, true, 2.6f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayerMovement::SpeedFor(c.dream, c.standing, c.boots), c.speed)
            << c.dream << c.standing << c.boots;
}

TEST(Postures, HeightsStepOffsetsEyesAndFeet) {
    // Without shift the step offset is -1 in both postures. Shift also moves the crawling eyes,
    // from 0.1 to 0.2, but leaves the standing eyes at 0.6.
    struct Case {
        bool standing, shift;
        PlayerController::Shape shape;
    } cases[] = {
        {true, true, {1.35f, 0.45f, 0.6f, -0.6f}},
        {true, false, {1.35f, -1, 0.6f, -0.6f}},
        {false, true, {0.4f, 0.15f, 0.2f, -0.15f}},
        {false, false, {0.4f, -1, 0.1f, -0.15f}},
    };
    for (const Case& c : cases) {
        PlayerController::Shape s = PlayerController::ShapeOf(c.standing, c.shift);
        EXPECT_FLOAT_EQ(s.height, c.shape.height);
        EXPECT_FLOAT_EQ(s.stepOffset, c.shape.stepOffset);
        EXPECT_FLOAT_EQ(s.eyesY, c.shape.eyesY);
        EXPECT_FLOAT_EQ(s.feetY, c.shape.feetY);
    }
}

TEST(LookLimits, DragZoneAndPitchClamps) {
    // A drag turns the view only from beyond the left third of the screen: 1280 / 3 is 426.67, so
    // 426 fails and 427 passes. The last flag opens the whole width, even x = 0.
    struct Zone {
        float x;
        int width;
        bool galleryOrDoll, looks;
    } zones[] = {{100, 1280, false, false}, {426, 1280, false, false}, {427, 1280, false, true},
                 {1000, 1280, false, true}, {100, 1280, true, true},   {0, 1000, true, true},
                 {333, 1000, false, false}, {334, 1000, false, true}};
    for (const Zone& z : zones)
        EXPECT_EQ(SimpleSmoothMouseLook::DragStartsLook(z.x, z.width, z.galleryOrDoll), z.looks) << z.x;
    // A positive delta lowers the pitch unless inverted, and the result is clamped to -90..90. For
    // the doll the range is 0..30: 10 - 15 = -5 becomes 0, and 25 + 10 = 35 becomes 30.
    struct Pitch {
        float pitch, delta;
        bool invert, doll;
        float next;
    } pitches[] = {
        {0, 10, false, false, -10}, {0, 10, true, false, 10},  {-85, 10, false, false, -90},
        {85, -10, false, false, 90}, {10, 15, false, true, 0}, {25, -10, false, true, 30},
    };
    for (const Pitch& p : pitches)
        EXPECT_FLOAT_EQ(SimpleSmoothMouseLook::NextPitch(p.pitch, p.delta, 1, p.invert, p.doll), p.next) << p.pitch;
}

class MovementWorld : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }
};

TEST_F(MovementWorld, KeysWalkAtStandingAndCrawlingSpeeds) {
    Vector3 from = child->transform().position();
    Hold(KeyCode::W, 50);  // one second
    float walked = child->transform().position().z - from.z;
    EXPECT_NEAR(walked, 3.2f, 0.15f);
    child->standup = false;
    // The flag was written by hand, so the posture is applied here, and a few steps follow before
    // the new starting point is read.
    child->UpdateStandUp();
    StepPhysics(5);
    from = child->transform().position();
    Hold(KeyCode::D, 50);
    EXPECT_NEAR(child->transform().position().x - from.x, 1.6f, 0.1f);
}

TEST_F(MovementWorld, StickInputReadWhenNotOnAComputer) {
    auto* stick = Make("stick")->AddComponent<Joystick>();
    // The knob's local y drives the walk along z. At 14 it is still inside the dead zone of 15 and
    // the child stays put; at 40 he walks at full standing speed.
    stick->knob = Make("knob");
    movement->joystick = stick;
    movement->pc = false;
    stick->knob->transform().localPosition = Vector3(0, 14, 0);
    Vector3 from = child->transform().position();
    StepPhysics(25);
    EXPECT_NEAR(child->transform().position().z, from.z, 0.01f);
    stick->knob->transform().localPosition = Vector3(0, 40, 0);
    StepPhysics(50);
    EXPECT_NEAR(child->transform().position().z - from.z, 3.2f, 0.15f);
}

TEST_F(MovementWorld, RiverPushesAlongWorldXWhateverTheFacingButNotOnLadders) {
    // Turned by 90 degrees, the body's own axes no longer match the world's, so a push applied
    // relative to the facing would show up in z instead of x.
    Face(90);
    StepPhysics(2);
    movement->riverForce = 1.0f;
    Vector3 from = child->transform().position();
    StepPhysics(50);
    EXPECT_NEAR(child->transform().position().x - from.x, 1.0f, 0.1f);
    EXPECT_NEAR(child->transform().position().z - from.z, 0.0f, 0.05f);
    // The river force is still 1 here, so standing still is due to the ladder alone.
    movement->onLadder = true;
    from = child->transform().position();
    StepPhysics(50);
    EXPECT_NEAR(Vector3::Distance(child->transform().position(), from), 0, 0.01f);
}

TEST_F(MovementWorld, WithoutGravityTheBodyOnlyRisesByTheTrampoline) {
    // Lifted clear of the floor, so that it is not the floor that holds the body up.
    child->controller->Teleport(child->transform().position() + Vector3::up());
    movement->applyGravity = false;
    float y = child->transform().position().y;
    StepPhysics(25);
    EXPECT_NEAR(child->transform().position().y, y, 1e-3f);
    // The vector is added once per physics step, not per second: 25 steps of 0.02 make the 0.5
    // expected below.
    movement->trampolineVector = Vector3(0, 0.02f, 0);
    StepPhysics(25);
    EXPECT_NEAR(child->transform().position().y - y, 0.5f, 0.02f);
}

// A jump carries the body through the air by its own arc: the mover adds no fall meanwhile.
TEST_F(MovementWorld, ABodyInTheAirFallsOnlyWhenNoJumpIsUnderWay) {
    // Ten steps are 0.2 s, so a drop of 0.8 m is an average of 4 m/s. Free fall from rest would
    // cover only about 0.2 m in that time. The start is 1.5 m up, so the floor does not cut the
    // fall short.
    struct Case {
        bool jumping;
        float drop;  // m over 0.2 s
    } cases[] = {{true, 0.0f}, {false, 0.8f}};
    const Vector3 aloft = child->transform().position() + Vector3::up() * 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumping ? "jumping" : "not jumping");
        child->controller->Teleport(aloft);
        child->jumpActionEnabled = c.jumping;
        StepPhysics(10);
        EXPECT_NEAR(aloft.y - child->transform().position().y, c.drop, 0.05f);
    }
    child->jumpActionEnabled = false;
}

TEST_F(MovementWorld, BoostedFliesAtSpeedTwoAlongTheLook) {
    movement->boosted = true;
    // A negative pitch looks up. Two metres along a 30 degree slope rise by 2 * sin 30 = 1 m, so
    // the limit of 0.8 below tells real climbing from level flight.
    Face(0, -30);  // looking up
    Vector3 from = child->transform().position();
    Hold(KeyCode::W, 50);
    Vector3 d = child->transform().position() - from;
    EXPECT_NEAR(d.magnitude(), 2.0f, 0.1f);
    EXPECT_GT(d.y, 0.8f);
}

TEST_F(MovementWorld, StandingUpFromACrawlRaisesTheBodySoTheFeetStay) {
    // No physics step runs between the clicks and the checks, so the click itself has to keep the
    // feet level; gravity cannot correct it afterwards.
    float feet = Feet().y;
    ui->OnClickStandUp();  // to crawling
    EXPECT_FALSE(child->standup);
    EXPECT_NEAR(Feet().y, feet, 1e-3f);
    EXPECT_NEAR(child->controller->stepOffset, 0.15f, 1e-5f);
    EXPECT_EQ(ui->standupButton->transform().Find("icon")->gameObject()->GetComponent<Image>()->sprite, ui->crawlSprite);
    ui->OnClickStandUp();
    EXPECT_TRUE(child->standup);
    EXPECT_NEAR(Feet().y, feet, 1e-3f);
    float y = child->transform().position().y;
    child->UpdateStandUp(true);  // a day's start moves nothing
    EXPECT_FLOAT_EQ(child->transform().position().y, y);
}

TEST_F(MovementWorld, StandButtonIgnoredWhileBlockedOrJumping) {
    child->jumpActionEnabled = true;
    ui->OnClickStandUp();
    EXPECT_TRUE(child->standup);
    // Cleared first, so that the second refusal comes from the block alone.
    child->jumpActionEnabled = false;
    child->BlockPlayer();
    ui->OnClickStandUp();
    EXPECT_TRUE(child->standup);
}

TEST_F(MovementWorld, DragsTurnTheViewOnlyOnTheRightAndWhileLookIsOn) {
    Make("tutorial")->AddComponent<TutorialController>();
    // The left third ends at 400, so the drag from 100 is ignored and the one from 900 turns the
    // view.
    look->screenWidth = 1200;
    look->OnStartOrbit({100, 300});
    look->DoOrbit(100, 0, false);
    EXPECT_FLOAT_EQ(look->desiredX, 0);
    look->OnStartOrbit({900, 300});
    EXPECT_TRUE(TutorialController::instance->cameraControlFinished);
    look->DoOrbit(60, 30, false);
    float yaw = look->desiredX;
    EXPECT_GT(yaw, 0);
    EXPECT_LT(look->desiredY, 0);  // dragging up looks up
    // The drag only sets the desired angle; the body turns towards it over the following steps.
    StepPhysics(30);
    EXPECT_NEAR(child->transform().eulerAngles().y, yaw, 0.1f);
    // The drag is still open here, so only the look switch can stop it. Afterwards the switch is
    // back on but the drag is finished, which must stop the turning just as well.
    look->canLook = false;
    look->DoOrbit(60, 30, false);
    EXPECT_FLOAT_EQ(look->desiredX, yaw);
    look->OnFinishOrbit(0, 0);
    look->canLook = true;
    look->DoOrbit(60, 30, false);
    EXPECT_FLOAT_EQ(look->desiredX, yaw);
}

TEST_F(MovementWorld, SensitivityIsStoredUnderItsKey) {
    look->ChangeCameraSensivity(4.5f);
    EXPECT_FLOAT_EQ(look->sensivityValue, 4.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sensivityFactor"), 4.5f);
}

TEST_F(MovementWorld, StepBobOnlyWithBootsWhileStanding) {
    struct Case {
        bool boots, standing;
        const char* clip;
    } cases[] = {{true, true, "Boots_Step"}, {true, false, "Step"}, {false, true, "Step"}, {false, false, "Step"}};
    for (const Case& c : cases) EXPECT_STREQ(CameraMoveAnimation::StepClip(c.boots, c.standing), c.clip);
    // The child has no boots on here, so walking plays the plain clip.
    Hold(KeyCode::W, 20);
    EXPECT_TRUE(CameraMoveAnimation::instance->anim->IsPlaying("Step"));
}

}  // namespace
