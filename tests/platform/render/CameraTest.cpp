// The main camera as the game finds it: the first enabled camera on an active object tagged "MainCamera".
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using CameraTest = TestWorld;

Camera* MakeCamera(GameObject* go, const std::string& tag) {
    go->tag = tag;
    return go->AddComponent<Camera>();
}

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
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
}

TEST_F(CameraTest, ADestroyedCameraIsNoLongerMain) {
    GameObject* go = Make("player");
    Camera* cam = MakeCamera(go, "MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    engine().Destroy(go);
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasListsTheEnabledOnesInCreationOrder) {
    Camera* a = MakeCamera(Make("a"), "Untagged");
    Camera* b = MakeCamera(Make("b"), "MainCamera");
    Camera* c = MakeCamera(Make("c"), "Untagged");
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

}  // namespace
