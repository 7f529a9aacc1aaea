// A frame's work on the scene grows with what it draws, lights, lays out and updates, not with the
// objects that merely lie in the scene: the renderer, the lights and the interface keep lists of
// their own, kept as components are enabled, disabled and destroyed. Counted as the objects and
// components the frame's passes look at (Engine::visitedThisFrame), not timed.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScreenTest.h"

namespace {

class Spinner : public Behaviour {
public:
    void Update() override { transform().Rotate({0, 1, 0}); }
};

class SceneWorkTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* camera = Make("camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->transform().localPosition = {0, 1, -6};
        Make("lamp")->AddComponent<Light>()->transform().localPosition = {0, 3, 0};
        for (int i = 0; i < 20; ++i) {
            GameObject* cube = Make("cube " + std::to_string(i));
            cube->AddComponent<MeshRenderer>();
            cube->transform().localPosition = {static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5), 0};
            if (i % 4 == 0) cube->AddComponent<Spinner>();
        }
        Make("line")->AddComponent<LineRenderer>()->SetPositions({{-1, 0, 1}, {1, 0, 1}});
        Make("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = Make("canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        for (int i = 0; i < 5; ++i) {
            GameObject* widget = Make("widget " + std::to_string(i));
            widget->transform().SetParent(&canvas->transform());
            widget->AddComponent<RectTransform>()->sizeDelta = {100, 40};
            widget->AddComponent<Image>();
        }
        Step(3);
    }

    long FrameWork() {
        Step();
        return engine().visitedThisFrame();
    }

    // Objects the frame has no business with: bare, with a disabled renderer, or inactive with a
    // light, a canvas or a renderer of their own.
    void AddInert(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = Make("inert " + std::to_string(i));
            switch (i % 4) {
            case 0: break;
            case 1: go->AddComponent<MeshRenderer>()->SetEnabled(false); break;
            case 2:
                go->AddComponent<Light>();
                go->SetActive(false);
                break;
            case 3:
                go->AddComponent<Canvas>();
                go->AddComponent<MeshRenderer>();
                go->SetActive(false);
                break;
            }
        }
        Step(2);  // the new objects' first frames (their Starts) are changes, not the steady frame
    }
};

TEST_F(SceneWorkTest, TenThousandObjectsThatAreNeitherDrawnNorUpdatedLeaveTheFramesWorkAsItWas) {
    const long before = FrameWork();
    ASSERT_GT(before, 0);
    ASSERT_GT(screen().drawnObjects(), 0);
    AddInert(10000);
    const long after = FrameWork();
    EXPECT_LE(after, before + before / 10) << "before " << before << ", after " << after;
    EXPECT_GE(after, before - before / 10) << "before " << before << ", after " << after;
}

TEST_F(SceneWorkTest, WhatIsDrawnOrUpdatedIsCounted) {
    const long before = FrameWork();
    for (int i = 0; i < 100; ++i) {
        GameObject* cube = Make("more " + std::to_string(i));
        cube->AddComponent<MeshRenderer>();
        if (i % 2 == 0) cube->AddComponent<Spinner>();
    }
    Step(2);
    EXPECT_GE(FrameWork(), before + 150);
}

// The drawing lays the interface out and the next frame's presses go over that layout: each widget
// is laid out once a frame, not once for the presses and again for the picture.
TEST_F(SceneWorkTest, TheInterfaceIsLaidOutOnceAFrame) {
    const long before = FrameWork();
    GameObject* canvas = GameObject::Find("canvas");
    for (int i = 0; i < 200; ++i) {
        GameObject* widget = Make("more widgets " + std::to_string(i));
        widget->transform().SetParent(&canvas->transform());
        widget->AddComponent<RectTransform>();
    }
    Step(2);
    const long added = FrameWork() - before;
    EXPECT_GE(added, 200);
    EXPECT_LT(added, 300);
}

}  // namespace
