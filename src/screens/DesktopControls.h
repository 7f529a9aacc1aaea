#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "screens/GameUIController.h"

// The touch controls on a computer: the movement keys are the stick (the mover reads them as the
// "Horizontal" and "Vertical" axes; a finger on the on-screen stick walks the child all the same), the mouse
// is the look drag (the pointer held in the window while playing), and keys press the interface's buttons
// while they are shown.
class DesktopControls : public Behaviour {
public:
    struct Binding {
        KeyCode key;
        Ref<GameObject> GameUIController::*widget;
        const char* what;  // for the README and the help line
    };
    // E or the left mouse button: action; Q: release; C or left Ctrl: stand or crawl; Space: the mask's
    // jump power (there is no other jump: a jump spot is taken with the action button);
    // F: quick hide; Tab: shop; Esc: pause; X: extinguisher; V: flame gun; G: drive the doll; B: set it off.
    static const std::vector<Binding>& Bindings();

    bool relativeMouse = true;  // hold the pointer while playing (off in tests)

    void Update() override;
    void OnDisable() override;

private:
    static void Press(Ref<GameObject> GameUIController::*widget);
    static void FollowStick();
    bool holding_ = false;
};
