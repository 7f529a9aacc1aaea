#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "support/TestWorld.h"

// A screen of 1280 x 720 with an event system, and helpers to build interface objects on it and
// press them with the mouse or a finger.
class UiFixture : public TestWorld {
protected:
    UiFixture() { Make("EventSystem")->AddComponent<EventSystem>(); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Canvas* c = Make(name)->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A rectangle of `size` whose pivot sits at `pos` from the anchor point `anchor` (both anchors
    // alike) of its parent.
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                            Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = Make(name);
        go->transform().SetParent(&parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        return rt;
    }
    // A rectangle that fills its parent.
    RectTransform* MakeStretch(GameObject* parent, const std::string& name) {
        RectTransform* rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0});
        rt->anchorMax = {1, 1};
        return rt;
    }
    template <class T>
    T* Add(RectTransform* rt) {
        return rt->gameObject()->AddComponent<T>();
    }

    InputDriver& driver() { return driver_; }
    void Click(Vector2 at) {
        driver_.PressMouse(MouseButton::Left, at);
        Step();
        driver_.ReleaseMouse(MouseButton::Left, at);
        Step();
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        driver_.PressMouse(MouseButton::Left, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            driver_.MoveMouse(from + (to - from) * t);
            Step();
        }
        driver_.ReleaseMouse(MouseButton::Left, to);
        Step();
    }

private:
    InputDriver driver_{runtime().input()};
};
