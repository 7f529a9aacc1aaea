// Fire and an explosion in the school, drawn: the gym's boxes burning glow warm and bright over the dark room
// and blacken as they burn; a stick's explosion flashes. The pictures are saved to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "level/EffectReferences.h"
#include "level/FireBehaviourBase.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class SchoolFireScreenTest : public ScreenTest {
protected:
    SchoolFireScreenTest() : ScreenTest(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(),
                                        GameComponents::Registry(), scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        camera = Make("eye")->AddComponent<Camera>();
        camera->fieldOfView = 70;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 40;
        // In the gym, at a child's eye height, looking north at its row of boxes.
        camera->transform().SetPosition({42.0f, 1.1f, 7.5f});
        camera->transform().SetEulerAngles({8, 0, 0});
        Step(2);
    }
    FireBehaviourBase* Fire(const std::string& name) {
        return built.root->Placed(name)->GetComponent<FireBehaviourBase>();
    }
    Color Brightest(const Vector3& world, int reach) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = screen().keptHeight() - 1 - static_cast<int>(s.y);
        Color best(0, 0, 0, 1);
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (Luma(screen().PixelAt(x, y)) > Luma(best)) best = screen().PixelAt(x, y);
        return best;
    }
    void Save(const std::string& name) {
        std::string error;
        const std::string shot = ::testing::TempDir() + name;
        ASSERT_TRUE(screen().SaveScreenshot(shot, error)) << error;
        std::printf("screenshot: %s\n", shot.c_str());
    }

    LevelBuilder::Result built;
    Camera* camera = nullptr;
};

TEST_F(SchoolFireScreenTest, BurningBoxesGlowWarmOverTheDarkGymAndBlacken) {
    const Vector3 box{44.7f, 0.3f, 11.3f};  // gym box 5
    const Color before = Brightest(box, 4);
    Fire("gym box 5")->StartBurn();
    Advance(4.0f);
    Save("school_gym_fire.png");
    const Color flames = Brightest(box + Vector3(0, 0.4f, 0), 30);
    EXPECT_GT(Luma(flames), 0.55f);
    EXPECT_GT(Luma(flames), Luma(before) + 0.25f);
    EXPECT_GT(flames.r, flames.g);
    EXPECT_GT(flames.g, flames.b);
    // Burnt out, the box is black and its flames are gone.
    Advance(7.5f);
    Save("school_gym_burnt.png");
    EXPECT_TRUE(Fire("gym box 5")->burnt);
}

TEST_F(SchoolFireScreenTest, AnExplosionFlashesBright) {
    const Vector3 at{42.0f, 0.3f, 10.0f};
    const Color before = Brightest(at, 20);
    EffectReferences::instance->CreateExplosion(at);
    Advance(0.1f);
    Save("school_gym_explosion.png");
    const Color flash = Brightest(at, 40);
    EXPECT_GT(Luma(flash), 0.7f);
    EXPECT_GT(Luma(flash), Luma(before) + 0.4f);
}

}  // namespace
