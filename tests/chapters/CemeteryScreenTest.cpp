// The cemetery and the mausoleum drawn at night: the tombs by the lamp posts past the opened gate, and the
// mausoleum's front, whose holes show each stone once it is set. The pictures are saved to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombsManager.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/core/Random.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class CemeteryScreenTest : public ScreenTest {
protected:
    CemeteryScreenTest() : ScreenTest(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        Random::InitState(9);
        built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(),
                                        GameComponents::Registry(), scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        camera = Make("eye")->AddComponent<Camera>();
        camera->fieldOfView = 70;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 40;
        Advance(1.5f);  // the tombs' draw, a second in
        tombs = TombsManager::instance;
        ASSERT_NE(tombs, nullptr);
    }
    void Look(const Vector3& eye, const Vector3& euler) {
        camera->transform().SetPosition(eye);
        camera->transform().SetEulerAngles(euler);
        Step(2);
    }
    // The brightest pixel within `reach` pixels of where `world` is drawn.
    Color Brightest(const Vector3& world, int reach) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = screen().keptHeight() - 1 - static_cast<int>(s.y);
        Color best(0, 0, 0, 1);
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (Luma(screen().PixelAt(x, y)) > Luma(best)) best = screen().PixelAt(x, y);
        return best;
    }
    // How many pixels of the picture are lit above `luma`.
    int Lit(float luma) {
        int n = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) n += Luma(screen().PixelAt(x, y)) > luma;
        return n;
    }
    void Save(const std::string& name) {
        std::string error;
        const std::string shot = ::testing::TempDir() + name;
        ASSERT_TRUE(screen().SaveScreenshot(shot, error)) << error;
        std::printf("screenshot: %s\n", shot.c_str());
    }

    LevelBuilder::Result built;
    Camera* camera = nullptr;
    TombsManager* tombs = nullptr;
};

}  // namespace

// Inside the opened cemetery by its lamp posts: the mounds in their rows, and one tomb dug out, its lid thrown
// off and its coffin open on whoever lies in it.
TEST_F(CemeteryScreenTest, TheCemeteryAtNightShowsItsTombsAndADugOutOne) {
    tombs->OpenCemetery();
    TombBehaviour* dug = built.root->Placed("tomb 2")->GetComponent<TombBehaviour>();
    dug->MakeDigProgression();
    dug->MakeDigProgression();
    dug->ataud_door->Touched(true, false, nullptr);
    Advance(1.5f);
    Look({32.6f, 1.4f, 55.4f}, {24, -135, 0});
    Save("cemetery_at_night.png");
    EXPECT_GT(Lit(0.12f), 2000) << "the lamp-lit cemetery";
}

// The mausoleum's front by its lamp: the holes are dark until the stones are set; then each shows its stone.
TEST_F(CemeteryScreenTest, TheMausoleumsHolesShowTheStonesOnceSet) {
    const Vector3 sun = built.root->Placed("set sun stone")->transform().position();
    Look({39.4f, 1.3f, 51.6f}, {8, 10, 0});
    const Color empty = Brightest(sun, 3);
    Save("mausoleum_before.png");
    tombs->stonesBehaviour->OnChapterIsCompleted();
    Look({39.4f, 1.3f, 51.6f}, {8, 10, 0});
    Save("mausoleum.png");
    const Color set = Brightest(sun, 3);
    EXPECT_GT(Luma(set), Luma(empty) + 0.05f) << "the sun stone in its hole";
    EXPECT_GT(set.r, set.b) << "gold, not grey";
}
