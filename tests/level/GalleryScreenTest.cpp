// The shooting gallery drawn in a window, seen from its gun as a game runs: the striped counter under its
// awning, targets up on their rails (red and cream rings, the blue clock of the time bonus, the nun that must
// not be hit) and the green start button. With CLOISTER_SHOTS set to a folder, the view is also saved there as
// a PNG file to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "level/MiniGameGunBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class GalleryScreenTest : public ScreenTest {
protected:
    GalleryScreenTest() : ScreenTest(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(),
                                        scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        camera = Make("eye")->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 60;
    }

    LevelBuilder::Result built;
    Camera* camera = nullptr;
};

TEST_F(GalleryScreenTest, TargetsUpOnTheirRailsSeenFromTheGun) {
    Step(2);
    MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance;
    MiniGameGunBehaviour* gun = MiniGameGunBehaviour::instance;
    ASSERT_TRUE(gallery && gun);
    // Five targets up mid-game, each on a rail of its own: some at their pop-up spot, some along the rail.
    const struct {
        size_t target;
        float along;  // 0: at the pop-up spot
    } up[] = {{0, 0.0f}, {MiniGameLogicBehaviour::kTimeTarget, 0.3f}, {2, 0.0f}, {5, 0.0f}, {6, 0.5f}};
    for (size_t rail = 0; rail < 5; ++rail) {
        TargetData& t = gallery->targets[up[rail].target];
        const MovementData& m = gallery->movements[rail];
        const Vector3 a = m.start->transform().position(), b = m.end->transform().position();
        t.obj->gameObject()->SetActive(true);
        t.obj->transform().SetPosition(up[rail].along == 0 ? m.staticPosition->transform().position()
                                                           : a + (b - a) * up[rail].along);
    }
    Step(2);
    const Vector3 eye = gun->camPosition->transform().position();
    camera->transform().SetPosition(eye);
    camera->transform().SetEulerAngles({5, -90, 0});
    Step(2);
    SaveShotIfAsked("shooting gallery");
    int red = 0, blue = 0, n = 0;
    double sum = 0;
    for (int y = 0; y < 360; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const Color c = screen().PixelAt(x, y);
            sum += Luma(c);
            ++n;
            red += c.r > 0.2f && c.r > c.g * 2 && c.r > c.b * 2;
            blue += c.b > 0.15f && c.b > c.r * 1.6f;
        }
    EXPECT_GT(sum / n, 0.03) << "not black";
    EXPECT_GT(red, n / 100) << "the rings, the stripes and the awning are not in view";
    EXPECT_GT(blue, 20) << "the time target is not in view";
}

}  // namespace
