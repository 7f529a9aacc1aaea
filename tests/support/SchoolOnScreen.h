#pragma once
// The school built into a screen test's scene and dressed in its look, with an eye at a child's field of
// view to draw it from, and the picture's probes the school's views use.
#include <cstdio>
#include <string>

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

class SchoolOnScreen : public ScreenTest {
protected:
    using ScreenTest::ScreenTest;

    void BuildSchool() {
        built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(),
                                        GameComponents::Registry(), scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        camera = Make("eye")->AddComponent<Camera>();
        camera->fieldOfView = 70;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 40;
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
    // Keeps the picture as `name` in the tests' temporary folder, and says where.
    void Save(const std::string& name) {
        std::string error;
        const std::string shot = ::testing::TempDir() + name;
        ASSERT_TRUE(screen().SaveScreenshot(shot, error)) << error;
        std::printf("screenshot: %s\n", shot.c_str());
    }

    LevelBuilder::Result built;
    Camera* camera = nullptr;
};
