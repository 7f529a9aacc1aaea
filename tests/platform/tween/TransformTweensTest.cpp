// The kinds of tween the game runs on transforms and interface widgets.
#include <cmath>

#include "TweenWorld.h"
#include "platform/core/Mathf.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using TransformTweensTest = TweenWorld;

// Runs rotation, look-at, scale, jump, shake, fade and colour tweens in frames of 0.05 s and
// checks them part of the way as well as at the end. The middle values tell apart paths that share
// an end, such as a short turn and a full one. Linear ease is set where an exact middle value is
// expected; elsewhere the end or a loose bound is enough.
constexpr float kStep = 0.05f;

// Angles come back in the 0 to 360 range here, so a turn of -45 degrees reads as 315.
float yaw(const Transform* t) { return t->localEulerAngles().y; }

TEST_F(TransformTweensTest, FastRotationTakesTheShortWay) {
    Transform* t = MakeTransform("lid");
    Tweens::DOLocalRotate(t, {0, 270, 0}, 1.0f)->SetEase(Ease::Linear);
    Advance(0.5f, kStep);
    EXPECT_NEAR(yaw(t), 315.0f, 0.05f);  // half of the -90 degrees
    Advance(0.5f, kStep);
    EXPECT_NEAR(yaw(t), 270.0f, 0.05f);
}

// The end angle alone cannot show the full turns, since 1170 - 3 x 360 = 90. The loop therefore
// adds up the change of each frame: 1170 / 60 = 19.5 degrees, well below the 180 at which
// DeltaAngle would take the other way round.
TEST_F(TransformTweensTest, FullRotationTurnsThroughTheWholeDifference) {
    Transform* t = MakeTransform("table");
    Tweens::DOLocalRotate(t, {0, 1080 + 90, 0}, 3.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    float turned = 0, last = yaw(t);
    for (int i = 0; i < 60; ++i) {
        Step(1, kStep);
        turned += Mathf::DeltaAngle(last, yaw(t));
        last = yaw(t);
    }
    EXPECT_NEAR(turned, 1170.0f, 0.5f);
    EXPECT_NEAR(yaw(t), 90.0f, 0.05f);
}

// Start and end are the same orientation, so the check halfway is what proves that the door moved.
// Under the default ease it has turned 0.75 x 360 = 270 degrees, which is 90 away from the start.
// Whole rotations are compared because Euler angles about x are ambiguous past 90 degrees.
TEST_F(TransformTweensTest, ARelativeFullTurnAboutTheLocalXAxisEndsWhereItBegan) {
    Transform* t = MakeTransform("door");
    Tweens::DOLocalRotate(t, {360, 0, 0}, 0.5f, RotateMode::FastBeyond360)->SetRelative();
    Advance(0.25f, kStep);
    EXPECT_GT(Quaternion::Angle(t->localRotation, Quaternion::identity()), 10.0f);
    Advance(0.3f, kStep);
    EXPECT_LT(Quaternion::Angle(t->localRotation, Quaternion::identity()), 0.1f);
}

TEST_F(TransformTweensTest, WorldRotationAndLookAt) {
    Transform* cam = MakeTransform("camera");
    cam->SetPosition({0, 1, 0});
    // The point lies at the camera's own height, so the direction to it is exactly +x.
    Tweens::DOLookAt(cam, {5, 1, 0}, 1.0f);
    Advance(1.0f, kStep);
    EXPECT_NEAR(Vector3::Angle(cam->forward(), Vector3::right()), 0.0f, 0.1f);

    Quaternion saved = Quaternion::Euler(0, -45, 0);
    Tweens::DORotateQuaternion(cam, saved, 0.5f);
    Advance(0.5f, kStep);
    EXPECT_LT(Quaternion::Angle(cam->rotation(), saved), 0.1f);
}

TEST_F(TransformTweensTest, ScaleTweensTheLocalScale) {
    Transform* coin = MakeTransform("coin");
    coin->localScale = {2, 2, 2};
    Tweens::DOScale(coin, coin->localScale / 2.0f, 0.5f);
    Advance(0.5f, kStep);
    EXPECT_EQ(coin->localScale, Vector3(1, 1, 1));
}

// The hop's height is added to the straight line from start to end. It peaks halfway and is back
// to zero at the landing.
TEST_F(TransformTweensTest, AJumpHopsAboveTheLineAndLandsOnItsEnd) {
    Transform* t = MakeTransform("player");
    Tweens::DOJump(t, {4, 0, 0}, 2.0f, 1, 1.0f)->SetEase(Ease::Linear);
    Advance(0.5f, kStep);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-3f);  // the top of the hop
    Advance(0.5f, kStep);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
}

// Each of the two hops takes 0.5 s. The line climbs from y 1 to 3, so at 0.25 s it is at 1.5 with
// the full height of 1 on top, and at 0.5 s it is at 2 with nothing added.
TEST_F(TransformTweensTest, TwoJumpsTouchTheLineBetweenThem) {
    Transform* t = MakeTransform("player");
    t->SetPosition({0, 1, 0});
    Tweens::DOJump(t, {0, 3, 4}, 1.0f, 2, 1.0f)->SetEase(Ease::Linear);
    Advance(0.25f, kStep);
    EXPECT_NEAR(t->position().y, 1.5f + 1.0f, 1e-3f);
    Advance(0.25f, kStep);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-3f);
    Advance(0.5f, kStep);
    EXPECT_EQ(t->position(), Vector3(0, 3, 4));
}

TEST_F(TransformTweensTest, ARotationShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    Transform* door = MakeTransform("door");
    door->localRotation = Quaternion::Euler(0, 30, 0);
    Quaternion start = door->localRotation;
    Tweens::DOShakeRotation(door, 1.5f, {0, 5, 0}, 10, 90, true);
    float widest = 0;
    // 1.5 s make 30 steps. The last is left out of the loop because it must restore the start
    // rotation.
    for (int i = 0; i < 29; ++i) {
        Step(1, kStep);
        float off = Quaternion::Angle(door->localRotation, start);
        widest = std::max(widest, off);
        // Only the yaw moves.
        EXPECT_NEAR(door->localEulerAngles().x, 0.0f, 0.01f);
        // A tiny negative roll may read as nearly 360, so the distance to zero is taken with
        // DeltaAngle.
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(door->localEulerAngles().z, 0.0f)), 0.0f, 0.01f);
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 5.0f + 1e-3f);
    Step(1, kStep);
    EXPECT_LT(Quaternion::Angle(door->localRotation, start), 1e-3f);
}

TEST_F(TransformTweensTest, APositionShakeFadesOutAndEndsWhereItBegan) {
    Transform* t = MakeTransform("camera");
    t->localPosition = {1, 2, 3};
    Tweens::DOShakePosition(t, 1.0f, {0.5f, 0.5f, 0.5f}, 20, 90, true);
    float early = 0, late = 0;
    for (int i = 0; i < 20; ++i) {
        Step(1, kStep);
        float d = Vector3::Distance(t->localPosition, {1, 2, 3});
        // The strength holds per axis, so the offset may reach the diagonal, 0.5 x sqrt(3), about
        // 0.87.
        EXPECT_LE(d, 0.5f * std::sqrt(3.0f) + 1e-4f);
        (i < 8 ? early : late) = std::max(i < 8 ? early : late, d);
    }
    EXPECT_GT(early, late);
    EXPECT_EQ(t->localPosition, Vector3(1, 2, 3));
}

// The fade writes alpha into the colour as it stands at that moment. Writing back a whole colour
// saved at the start would undo the change to red.
TEST_F(TransformTweensTest, AFadeChangesOnlyTheAlphaOfAGraphic) {
    auto* img = Make("panel")->AddComponent<Image>();
    img->color = Color(0.2f, 0.4f, 0.6f, 0);
    Tweens::DOFade(img, 1.0f, 0.5f)->SetEase(Ease::Linear);
    Advance(0.25f, kStep);
    img->color.r = 1.0f;  // another change to the colour during the fade stays
    Advance(0.25f, kStep);
    EXPECT_EQ(img->color, Color(1.0f, 0.4f, 0.6f, 1.0f));
}

// SetUpdate(true) puts the group's fade on unscaled time, so it finishes while the time scale is
// 0. The label's tween stands still and needs another 0.5 s after time resumes.
TEST_F(TransformTweensTest, ColourAndGroupFades) {
    auto* label = Make("label")->AddComponent<Text>();
    label->color = Color::white();
    Tweens::DOColor(label, Color(0, 0, 0, 0.5f), 0.5f);
    auto* group = Make("content")->AddComponent<CanvasGroup>();
    group->alpha = 1;
    Tweens::DOFade(group, 0.0f, 0.5f)->SetUpdate(true);
    engine().SetTimeScale(0);
    Advance(0.5f, kStep);
    EXPECT_EQ(label->color, Color::white());
    EXPECT_EQ(group->alpha, 0.0f);
    engine().SetTimeScale(1);
    Advance(0.5f, kStep);
    EXPECT_EQ(label->color, Color(0, 0, 0, 0.5f));
}

// A widget tween is filed under the component it was made for. Kill returns how many tweens it
// ended, and by default it does so without running their completion.
TEST_F(TransformTweensTest, KillingAWidgetsTweensFindsThemByTheWidget) {
    auto* img = Make("panel")->AddComponent<Image>();
    img->color.a = 0;
    int done = 0;
    Tweens::DOFade(img, 1.0f, 1.0f)->OnComplete([&] { ++done; });
    Step(1, kStep);
    EXPECT_EQ(Tweens::Kill(img), 1);
    EXPECT_EQ(Tweens::Kill(img->gameObject()), 0);  // the object is another target
    EXPECT_EQ(done, 0);
}

}  // namespace
