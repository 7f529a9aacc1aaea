#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

// A test world whose screens are clicked with the mouse through the input driver, each click a
// press and a release one frame apart in the middle of a widget. `World` is the test world it
// stands on (headless, or with a window).
template <class World>
class ClickWorldOf : public World {
protected:
    using World::World;

    static Vector2 Centre(GameObject* go) {
        const Rect& r = go->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void ClickAt(Vector2 at) {
        driver.PressMouse(MouseButton::Left, at);
        this->Step();
        driver.ReleaseMouse(MouseButton::Left, at);
        this->Step();
    }
    // A click in the middle of the object at `path` (names below `within`), once what the last
    // click opened has been laid out.
    void ClickUnder(GameObject* within, const std::string& path) {
        this->Step();
        Transform* t = within->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        ClickAt(Centre(t->gameObject()));
    }
    // A key pressed and let go one frame apart.
    void Tap(KeyCode key) {
        driver.PressKey(key);
        this->Step();
        driver.ReleaseKey(key);
        this->Step();
    }

    InputDriver driver{this->runtime().input()};
};

using ClickWorld = ClickWorldOf<TestWorld>;
