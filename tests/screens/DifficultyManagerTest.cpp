// The view a difficulty gives the school at level start: the fog, the player camera's reach and
// background, and how far the child reaches.
#include "screens/DifficultyManager.h"

#include <gtest/gtest.h>

#include "foundation/VariablesGlobales.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"

namespace {

class DifficultyManagerTest : public TestWorld {};

TEST_F(DifficultyManagerTest, EachModeSetsTheViewOnceAtLevelStart) {
    struct Case {
        int mode;
        float farClip;
        bool fog;      // the scene's fog left on (it starts on here)
        float fogEnd;
        bool black;    // the cameras clear to black
    };
    const Case cases[] = {
        {0, 40, false, 5.5f, false}, {1, 40, false, 5.5f, false}, {2, 40, false, 5.5f, false},
        {3, 40, false, 5.5f, false}, {4, 8, true, 8, true},       {5, 40, false, 5.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RenderSettings::fog = true;
        VariablesGlobales::distanceToInteract = 0;
        VariablesGlobales::difficultyMode = c.mode;
        GameObject* level = Make("Level");
        auto* manager = level->AddComponent<DifficultyManager>();
        manager->mainCamera = Make("Eye")->AddComponent<Camera>();
        manager->cinematicCamera = Make("CutSceneEye")->AddComponent<Camera>();
        manager->cinematicCamera->farClipPlane = 25;
        Step();
        EXPECT_EQ(manager->mainCamera->farClipPlane, c.farClip);
        EXPECT_EQ(manager->cinematicCamera->farClipPlane, 25);  // the cut-scene camera keeps its reach
        EXPECT_EQ(RenderSettings::fog, c.fog);
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 2.5f);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, c.fogEnd);
        EXPECT_FLOAT_EQ(VariablesGlobales::distanceToInteract, 1.6f);
        for (Camera* camera : {manager->mainCamera.get(), manager->cinematicCamera.get()}) {
            EXPECT_EQ(camera->clearFlags == CameraClearFlags::SolidColor && camera->backgroundColor == Color(0, 0, 0, 1),
                      c.black);
        }
    }
}

}  // namespace
