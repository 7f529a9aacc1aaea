// The main camera as the game finds it: the first enabled camera on an active object tagged "MainCamera".
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

namespace {

using CameraTest = TestWorld;

Camera* MakeCamera(GameObject* go, const std::string& tag) {
    go->tag = tag;
    return go->AddComponent<Camera>();
}

// Cameras are made in an order that puts both unusable ones, one disabled and one on an inactive
// object, ahead of the usable ones. A lookup that took the first tagged camera without checking
// its state would return the wrong one.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera(Make("ui"), "Untagged");
    Camera* off = MakeCamera(Make("off"), "MainCamera");
    off->SetEnabled(false);
    GameObject* hiddenObject = Make("hidden");
    MakeCamera(hiddenObject, "MainCamera");
    hiddenObject->SetActive(false);
    Camera* player = MakeCamera(Make("player"), "MainCamera");
    Camera* second = MakeCamera(Make("second"), "MainCamera");

    EXPECT_EQ(Camera::main(), player);
    player->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Enabled last but created first, it takes over from second: creation order decides, not the
    // order of enabling.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
}

TEST_F(CameraTest, ADestroyedCameraIsNoLongerMain) {
    GameObject* go = Make("player");
    Camera* cam = MakeCamera(go, "MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    engine().Destroy(go);
    // The lookup is checked only after a full step, so the test says nothing about what main()
    // returns between Destroy and that step.
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasListsTheEnabledOnesInCreationOrder) {
    Camera* a = MakeCamera(Make("a"), "Untagged");
    Camera* b = MakeCamera(Make("b"), "MainCamera");
    Camera* c = MakeCamera(Make("c"), "Untagged");
    // The disabled camera is the tagged one, which shows that the list goes by the enabled state
    // and ignores tags.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, c}));
}

TEST_F(CameraTest, DefaultsAreTheUsualViewSettings) {
    Camera* cam = Make("c")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 1000.0f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Skybox);
}

// Camera maths on a 200 x 100 screen, through a camera turned and moved away from the origin.
class CameraMathsTest : public TestWorld {
protected:
    // The numbers are chosen for easy checking: 200 x 100 gives an aspect of 2, and half of the 90
    // degree view is 45, whose tangent is 1. The tilt and turn make a mix-up of world and camera
    // axes show.
    CameraMathsTest() {
        Screen::SetSize(200, 100);
        GameObject* go = Make("eye");
        go->transform().localPosition = {1, 2, 3};
        go->transform().SetEulerAngles({10, 30, 0});
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 90;
    }
    static void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tol);
        EXPECT_NEAR(got.y, want.y, tol);
        EXPECT_NEAR(got.z, want.z, tol);
    }
    Camera* camera = nullptr;
};

TEST_F(CameraMathsTest, TheViewportCentreLooksStraightAheadAndItsCornersAtTheEdgesOfTheView) {
    const Transform& t = camera->transform();
    Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, t.forward());
    // Rays start on the near plane, here 0.3 ahead of the camera, not at the camera's own
    // position.
    ExpectNear(centre.origin, t.position() + t.forward() * camera->nearClipPlane);
    // 90 degrees up and down; across, the aspect of 2 widens it.
    Vector3 top = t.InverseTransformDirection(camera->ViewportPointToRay({0.5f, 1, 0}).direction);
    // Dividing by z gives the slope whatever the length of the direction: tan 45 = 1 at the top
    // edge, and -1 times the aspect, so -2, at the left edge.
    EXPECT_NEAR(top.y / top.z, 1.0f, 1e-3f);
    Vector3 left = t.InverseTransformDirection(camera->ViewportPointToRay({0, 0.5f, 0}).direction);
    EXPECT_NEAR(left.x / left.z, -2.0f, 1e-3f);
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraMathsTest, WorldAndScreenPointsGoBothWays) {
    const Transform& t = camera->transform();
    // The z of a screen point is its depth in front of the camera. The points take in the centre,
    // two opposite corners and an arbitrary spot.
    for (Vector3 screen : {Vector3{100, 50, 4}, Vector3{0, 0, 1}, Vector3{200, 100, 10}, Vector3{37, 81, 0.5f}}) {
        Vector3 world = camera->ScreenToWorldPoint(screen);
        ExpectNear(camera->WorldToScreenPoint(world), screen);
        // The screen point's ray passes through that world point.
        Ray ray = camera->ScreenPointToRay(screen);
        // This holds only for depths beyond the near plane. The smallest, 0.5, is past 0.3; a
        // point nearer than that would lie behind the ray's origin and the direction would come
        // out reversed.
        Vector3 toWorld = (world - ray.origin).normalized();
        ExpectNear(toWorld, ray.direction);
    }
    // A point behind the camera has a negative depth.
    EXPECT_LT(camera->WorldToScreenPoint(t.position() - t.forward() * 2).z, 0);
    // Depth stays in world units in viewport space too: 5 ahead gives z = 5, while x and y are
    // fractions of the view.
    ExpectNear(camera->WorldToViewportPoint(t.position() + t.forward() * 5), {0.5f, 0.5f, 5});
}

TEST_F(CameraMathsTest, ARectangleOfTheScreenHasItsOwnViewport) {
    camera->rect = {0.5f, 0, 0.5f, 1};  // the right half: 100 x 100
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 1}), {100, 0, 1});
    // Screen points count from the corner of the whole screen, viewport points from the camera's
    // rectangle: (150 - 100) / 100 = 0.5 across and 50 / 100 = 0.5 up.
    ExpectNear(camera->ScreenToViewportPoint({150, 50, 2}), {0.5f, 0.5f, 2});
    ExpectNear(camera->ScreenPointToRay({150, 50, 0}).direction, camera->transform().forward());
}

TEST_F(CameraMathsTest, HeadlessTheScreenKeepsItsDefaultSize) {
    // Undoes the 200 x 100 set by the fixture's constructor, which would otherwise still be in
    // force here.
    StaticState::ResetAll();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::SetSize(0, 50);  // ignored
    EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
