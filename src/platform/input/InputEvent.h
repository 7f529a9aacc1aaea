#pragma once
#include <string>

#include "platform/core/Vector2.h"

// The keys the game can tell apart; any other key arrives as Unknown and is not kept.
enum class KeyCode {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

enum class MouseButton { Left, Right, Middle, Count };

enum class GamepadButton {
    South, East, West, North,  // the four face buttons, by position
    Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

// Sticks from -1 to 1 (down and right positive, as the device reports them); triggers from 0 to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// One thing the player did, in the game's own terms. Positions are pixels from the window's top-left
// corner. The window's event pump makes these; tests inject them through InputDriver.
struct InputEvent {
    enum class Type {
        KeyDown, KeyUp,
        MouseMove, MouseDown, MouseUp,
        TouchDown, TouchMove, TouchUp,
        ControllerAdded, ControllerRemoved, ControllerButtonDown, ControllerButtonUp, ControllerAxis,
        TextInput,  // characters typed (UTF-8), after the keyboard layout and any input method
    };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::Unknown;
    MouseButton mouseButton = MouseButton::Left;
    Vector2 position;        // mouse and touch
    Vector2 motion;          // mouse moves: pixels moved, also while the pointer is held in relative mode
    bool hasMotion = false;  // without it, the motion is the change of position
    long long touchId = 0;   // the finger
    int controller = 0;      // the controller's id while it is connected
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;         // the axis's position
    std::string text;        // what TextInput typed
};
