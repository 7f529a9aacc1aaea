#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"

// What the game reads of the keyboard and mouse, by the names its code uses: the axes "Horizontal" and
// "Vertical" (A/D or the left and right arrows, S/W or the down and up arrows: -1, 0 or 1) and "Mouse X" and
// "Mouse Y" (the mouse's motion in the last frame, a tenth of a unit per pixel, up positive), keys and
// mouse buttons held, and the touches. With no input running every read is at rest.
struct Input {
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // 0 for a name that is no axis.
    static float GetAxis(std::string_view name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetMouseButton(MouseButton b);
    static bool GetMouseButtonDown(MouseButton b);
    static Vector2 mousePosition();
    static const std::vector<Touch>& touches();
};
