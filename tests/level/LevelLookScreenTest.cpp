// The test level drawn in a real window (x11 under Xvfb, SDL's offscreen driver otherwise), dressed as the
// game dresses it: the floor under a lamp is lit and textured, the far corner of the room is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class LevelLookScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LevelBuilder::Result built = LevelBuilder::BuildFile(LevelFile::PathOf("player_test"), LevelLayers::Conventions(),
                                                             GameComponents::Registry(), scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        // A child's eye in the west of room A, looking across it to the south-east corner by the door.
        GameObject* eye = Make("eye");
        eye->transform().SetPosition({1.0f, 1.2f, 6.5f});
        eye->transform().SetEulerAngles({22, 128, 0});
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 70;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 40;
        Step(2);
    }

    Vector3 OnScreen(const Vector3& world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        EXPECT_GT(p.z, 0) << "behind the eye";
        EXPECT_TRUE(p.x > 10 && p.x < 310 && p.y > 10 && p.y < 170) << "off the screen: " << p.x << ", " << p.y;
        return p;
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(LevelLookScreenTest, TheLampLitFloorIsBrighterThanTheUnlitCornerAndTextured) {
    const Vector3 underLamp = OnScreen({4.0f, 0, 4.5f});  // below "lamp A"
    const Vector3 corner = OnScreen({7.7f, 0, 0.3f});
    const Color lit = Around(underLamp, 3), dark = Around(corner, 3);
    EXPECT_GT(Luma(lit), 0.1f);
    EXPECT_GT(Luma(lit), 2.5f * Luma(dark));
    EXPECT_GT(lit.r, 1.3f * lit.b);  // the warm lamp on umber boards
    EXPECT_LT(Luma(lit), 0.7f);      // readable, never bright

    // Boards, not one flat colour: a smooth fall-off of lamp light changes a pixel from its neighbour by a
    // step or two at most; the joints and grain change it by far more, and often.
    const int x0 = static_cast<int>(underLamp.x), y0 = static_cast<int>(underLamp.y);
    int steps = 0, pairs = 0;
    float widest = 0;
    for (int y = y0 - 8; y <= y0 + 8; ++y)
        for (int x = x0 - 16; x < x0 + 16; ++x) {
            float d = std::fabs(Luma(screen().PixelAt(x + 1, y)) - Luma(screen().PixelAt(x, y)));
            widest = std::max(widest, d);
            if (d > 4.0f / 255) ++steps;
            ++pairs;
        }
    EXPECT_GT(widest, 0.04f);
    EXPECT_GT(steps, pairs / 20) << steps << " of " << pairs;
}

TEST_F(LevelLookScreenTest, PuttingTheLampOutLeavesItsFloorToTheNight) {
    const Vector3 underLamp = OnScreen({4.0f, 0, 4.5f});
    const float lit = Luma(Around(underLamp, 3));
    GameObject* lamp = GameObject::Find("lamp A");
    ASSERT_NE(lamp, nullptr);
    lamp->SetActive(false);
    Step();
    EXPECT_LT(Luma(Around(underLamp, 3)), 0.5f * lit);
}
