#include "platform/input/InputDriver.h"

#include "platform/input/InputSystem.h"

namespace {
using T = InputEvent::Type;

InputEvent Key(T type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

InputEvent Pointer(T type, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

InputEvent Pad(T type, int controller) {
    InputEvent e;
    e.type = type;
    e.controller = controller;
    return e;
}
}  // namespace

void InputDriver::Send(InputEvent e) { input_.Queue(e); }

void InputDriver::PressKey(KeyCode key) { Send(Key(T::KeyDown, key)); }
void InputDriver::ReleaseKey(KeyCode key) { Send(Key(T::KeyUp, key)); }
void InputDriver::MoveMouse(Vector2 position) { Send(Pointer(T::MouseMove, position)); }

void InputDriver::PressMouse(MouseButton button, Vector2 position) {
    InputEvent e = Pointer(T::MouseDown, position);
    e.mouseButton = button;
    Send(e);
}

void InputDriver::ReleaseMouse(MouseButton button, Vector2 position) {
    InputEvent e = Pointer(T::MouseUp, position);
    e.mouseButton = button;
    Send(e);
}

void InputDriver::TouchDown(long long finger, Vector2 position) {
    InputEvent e = Pointer(T::TouchDown, position);
    e.touchId = finger;
    Send(e);
}

void InputDriver::TouchMove(long long finger, Vector2 position) {
    InputEvent e = Pointer(T::TouchMove, position);
    e.touchId = finger;
    Send(e);
}

void InputDriver::TouchUp(long long finger, Vector2 position) {
    InputEvent e = Pointer(T::TouchUp, position);
    e.touchId = finger;
    Send(e);
}

void InputDriver::ConnectController(int controller) { Send(Pad(T::ControllerAdded, controller)); }
void InputDriver::DisconnectController(int controller) { Send(Pad(T::ControllerRemoved, controller)); }

void InputDriver::PressButton(int controller, GamepadButton button) {
    InputEvent e = Pad(T::ControllerButtonDown, controller);
    e.button = button;
    Send(e);
}

void InputDriver::ReleaseButton(int controller, GamepadButton button) {
    InputEvent e = Pad(T::ControllerButtonUp, controller);
    e.button = button;
    Send(e);
}

void InputDriver::MoveAxis(int controller, GamepadAxis axis, float value) {
    InputEvent e = Pad(T::ControllerAxis, controller);
    e.axis = axis;
    e.value = value;
    Send(e);
}
