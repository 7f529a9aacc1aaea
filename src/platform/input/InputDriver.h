#pragma once
#include <string>

#include "platform/input/InputEvent.h"

class InputSystem;

// Plays the player's part in a test: each call queues one event, which the input takes in at the
// start of the next frame, so a test presses, steps a frame, and reads what the game saw.
class InputDriver {
public:
    explicit InputDriver(InputSystem& input) : input_(input) {}

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MoveMouse(Vector2 position);
    void PressMouse(MouseButton button, Vector2 position);
    void ReleaseMouse(MouseButton button, Vector2 position);
    void TouchDown(long long finger, Vector2 position);
    void TouchMove(long long finger, Vector2 position);
    void TouchUp(long long finger, Vector2 position);
    void ConnectController(int controller);
    void DisconnectController(int controller);
    void PressButton(int controller, GamepadButton button);
    void ReleaseButton(int controller, GamepadButton button);
    void MoveAxis(int controller, GamepadAxis axis, float value);
    // Characters typed, as the keyboard's text input delivers them.
    void TypeText(const std::string& text);

private:
    void Send(InputEvent e);
    InputSystem& input_;
};
