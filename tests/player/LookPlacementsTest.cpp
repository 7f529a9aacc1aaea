/*
 * Checks who controls the view and where the body and camera go when something takes them over: a
 * doll, a hiding spot, a window or the minigame gun. The tests write desiredX and desiredY, call
 * the matching enter and leave methods in pairs, and expect the angles, position and parent to be
 * given back. The turn set in desiredX reaches the child's body only at a later step, so some
 * checks need StepPhysics first. The last tests cover two separate camera controllers, one driven
 * by drags and one by the mouse.
 */
#include <gtest/gtest.h>

#include "level/MiniGameGunBehaviour.h"
#include "platform/core/Time.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/PlayerWorld.h"
#include "player/SimpleCamController.h"
#include "player/SmoothMouseLook.h"

namespace {

class LookPlacementsTest : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }
    // Brings a negative angle into the range 0 to 360, so -30 reads as 330 and can be compared
    // with a heading.
    float Yaw(const Transform& t) const {
        float y = t.eulerAngles().y;
        return y < 0 ? y + 360 : y;
    }
};

TEST_F(LookPlacementsTest, MouseTurnsTheViewWhilePlayingOnly) {
    // Gives the look a known starting position, so the next move is measured as 60 pixels right
    // and 20 down in y rather than from wherever the mouse was.
    Keys().MoveMouse({600, 300});
    StepPhysics(1);
    float yaw = look->desiredX, pitch = look->desiredY;
    Keys().MoveMouse({660, 280});
    StepPhysics(1);
    EXPECT_GT(look->desiredX, yaw);
    EXPECT_LT(look->desiredY, pitch);  // the mouse up looks up
    yaw = look->desiredX;
    child->BlockPlayer();
    Keys().MoveMouse({760, 280});
    StepPhysics(1);
    EXPECT_FLOAT_EQ(look->desiredX, yaw);
}

TEST_F(LookPlacementsTest, AfterADollDriveTheChildFacesTheDollsLastDirection) {
    Face(30);
    StepPhysics(2);
    look->OnUsedDoll();
    look->desiredX = 120;  // where the doll looked last
    look->OnFinishUsingDoll();
    // Leaving the doll does not turn the body at once: it still faces 30 and takes the doll's 120
    // at the next step.
    EXPECT_NEAR(Yaw(child->transform()), 30, 0.5f);
    StepPhysics(1);
    EXPECT_NEAR(Yaw(child->transform()), 120, 0.5f);
    EXPECT_TRUE(look->canLook);
}

TEST_F(LookPlacementsTest, QuickSpotPlacesBodyAndCameraAndGivesTheLookBack) {
    auto* spot = Make("spot")->AddComponent<FastHide>();
    spot->nunPositionDiscover = Make("outside");
    spot->nunPositionDiscover->transform().SetPosition({2, 0.675f, 2});
    spot->camPosition = Make("peek");
    spot->camPosition->transform().SetPosition({2, 1, 3});
    spot->camPosition->transform().SetEulerAngles({0, 90, 0});
    look->HideIn(spot);
    EXPECT_FALSE(look->canLook);
    EXPECT_NEAR(Vector3::Distance(look->transform().position(), Vector3(2, 1, 3)), 0, 1e-3f);
    // A large drag while canLook is false must be ignored, so desiredX stays at 0.
    look->DoOrbit(100, 0, true);
    EXPECT_FLOAT_EQ(look->desiredX, 0);
    look->HideOut(spot);
    EXPECT_TRUE(look->canLook);
    EXPECT_NEAR(Vector3::Distance(child->transform().position(), Vector3(2, 0.675f, 2)), 0, 1e-3f);
    // The returned heading is the yaw of camPosition, so the child comes out looking the way he
    // was peeking, with the pitch level.
    EXPECT_NEAR(look->desiredX, 90, 0.5f);
    EXPECT_FLOAT_EQ(look->desiredY, 0);
}

TEST_F(LookPlacementsTest, WindowAndGalleryGiveBackTheAnglesTheyTook) {
    Face(45, 10);
    StepPhysics(2);
    Vector3 before = child->transform().position();
    look->OnOpenWindow({3, 2, 3});
    // Changes the angle while the window is open, so that 45 can come back only from a saved
    // value.
    look->desiredX = 200;
    look->OnHideWindow();
    EXPECT_FLOAT_EQ(look->desiredX, 45);
    EXPECT_FLOAT_EQ(look->desiredY, 10);
    EXPECT_NEAR(Vector3::Distance(child->transform().position(), before), 0, 1e-3f);

    auto* gun = Make("gun")->AddComponent<MiniGameGunBehaviour>();
    gun->camPosition = Make("sight");
    gun->camPosition->transform().SetParent(&gun->transform(), false);
    look->minigameGunController = gun;
    look->minX = -20;
    look->maxX = 20;
    look->OnStartShotMinigame();
    EXPECT_TRUE(look->minigameMode);
    EXPECT_EQ(look->transform().parent(), &gun->transform());
    // The gun limits the yaw to minX and maxX, here -20 to 20, so 90 is cut to 20 at the next
    // step.
    look->desiredX = 90;
    StepPhysics(1);
    EXPECT_FLOAT_EQ(look->desiredX, 20);
    Vector3 stay = child->transform().position();
    Hold(KeyCode::W, 10);  // no walking while on the gun
    EXPECT_NEAR(Vector3::Distance(child->transform().position(), stay), 0, 1e-3f);
    look->OnFinishShotMinigame();
    EXPECT_FALSE(look->minigameMode);
    EXPECT_FLOAT_EQ(look->desiredX, 45);
    EXPECT_NE(look->transform().parent(), &gun->transform());
}

TEST_F(LookPlacementsTest, DollPitchStaysWithinZeroToThirty) {
    GameObject* d = Make("doll");
    d->AddComponent<CharacterController>();
    auto* doll = d->AddComponent<BabyController>();
    rig.players->doll = doll;
    // Set directly instead of through StartBaby, because only the pitch limits of doll mode are
    // wanted here.
    rig.players->isBaby = true;
    look->desiredY = 0;
    look->DoOrbit(0, 1000, true);  // up
    EXPECT_FLOAT_EQ(look->desiredY, 0);
    // A larger desiredY means looking further down, so an upward drag stops at 0 and this one
    // stops at 30.
    look->DoOrbit(0, -100000, true);
    EXPECT_FLOAT_EQ(look->desiredY, 30);
}

TEST_F(LookPlacementsTest, PlainerDragLookCountsOnlyDuringADrag) {
    auto* cam = Make("cam")->AddComponent<SimpleCamController>();
    cam->OnDrag(100, 100);
    EXPECT_FLOAT_EQ(cam->desiredX, 0);
    cam->OnBeginDrag();
    // The huge vertical drag shows the pitch limit of 85, while the ordinary horizontal one only
    // has to turn the view.
    cam->OnDrag(100, 1e6f);
    EXPECT_GT(cam->desiredX, 0);
    EXPECT_FLOAT_EQ(cam->desiredY, 85);
    cam->OnEndDrag();
}

TEST_F(LookPlacementsTest, MouseLookTurnsOnlyWithTheButtonHeld) {
    auto* mouse = Make("mouse")->AddComponent<SmoothMouseLook>();
    Keys().MoveMouse({100, 100});
    Step();
    Keys().MoveMouse({200, 100});
    Step();
    EXPECT_FLOAT_EQ(mouse->yaw(), 0);
    // Pressed where the mouse already is, so the press adds no movement and the next 100 pixels
    // alone make the turn.
    Keys().PressMouse(MouseButton::Left, {200, 100});
    Step();
    Keys().MoveMouse({300, 100});
    Step();
    EXPECT_FLOAT_EQ(mouse->yaw(), 50);  // 100 pixels x 0.1 x sensitivity 5
    Keys().MoveMouse({300, -10000});
    Step();
    EXPECT_FLOAT_EQ(mouse->pitch(), 70);
}

}  // namespace
