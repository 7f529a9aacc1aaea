/*
 * Turns plain calls into InputEvent values and queues them on the InputSystem given at
 * construction. The helpers build on one another: Event sets the type and leaves the other fields
 * at their defaults, and the rest fill in what their kind of event uses. Nothing the game can poll
 * changes until the next frame begins, when the queue is applied in call order.
 */
#include "platform/input/InputDriver.h"

#include "platform/input/InputSystem.h"

namespace {
using T = InputEvent::Type;

InputEvent Event(T type) {
    InputEvent e;
    e.type = type;
    return e;
}

InputEvent Key(T type, KeyCode key) {
    InputEvent e = Event(type);
    e.key = key;
    return e;
}

InputEvent Mouse(T type, MouseButton button, Vector2 position) {
    InputEvent e = Event(type);
    e.mouseButton = button;
    e.position = position;
    return e;
}

InputEvent Finger(T type, long long finger, Vector2 position) {
    InputEvent e = Event(type);
    e.touchId = finger;
    e.position = position;
    return e;
}

InputEvent Pad(T type, int controller) {
    InputEvent e = Event(type);
    e.controller = controller;
    return e;
}

InputEvent PadButton(T type, int controller, GamepadButton button) {
    InputEvent e = Pad(type, controller);
    e.button = button;
    return e;
}
}  // namespace

void InputDriver::Send(InputEvent e) { input_.Queue(e); }

void InputDriver::PressKey(KeyCode key) { Send(Key(T::KeyDown, key)); }
void InputDriver::ReleaseKey(KeyCode key) { Send(Key(T::KeyUp, key)); }
// The button is only a filler, as InputSystem does not read it for a move. hasMotion stays false,
// so the motion is worked out from positions: (10, 10) to (15, 10) gives (5, 0).
void InputDriver::MoveMouse(Vector2 position) { Send(Mouse(T::MouseMove, MouseButton::Left, position)); }
void InputDriver::PressMouse(MouseButton button, Vector2 position) { Send(Mouse(T::MouseDown, button, position)); }
void InputDriver::ReleaseMouse(MouseButton button, Vector2 position) { Send(Mouse(T::MouseUp, button, position)); }
void InputDriver::TouchDown(long long finger, Vector2 position) { Send(Finger(T::TouchDown, finger, position)); }
void InputDriver::TouchMove(long long finger, Vector2 position) { Send(Finger(T::TouchMove, finger, position)); }
void InputDriver::TouchUp(long long finger, Vector2 position) { Send(Finger(T::TouchUp, finger, position)); }
// Has to come before the controller's buttons and axes, since events for an unknown id are
// dropped. Both may be queued for the same frame.
void InputDriver::ConnectController(int controller) { Send(Pad(T::ControllerAdded, controller)); }
void InputDriver::DisconnectController(int controller) { Send(Pad(T::ControllerRemoved, controller)); }

void InputDriver::PressButton(int controller, GamepadButton button) {
    Send(PadButton(T::ControllerButtonDown, controller, button));
}

void InputDriver::ReleaseButton(int controller, GamepadButton button) {
    Send(PadButton(T::ControllerButtonUp, controller, button));
}

// The value is passed on unclamped, so the caller keeps to the ranges given at GamepadAxis.
void InputDriver::MoveAxis(int controller, GamepadAxis axis, float value) {
    InputEvent e = Pad(T::ControllerAxis, controller);
    e.axis = axis;
    e.value = value;
    Send(e);
}

// The whole string travels as one event and presses no keys; a test that needs key state too calls
// PressKey as well.
void InputDriver::TypeText(const std::string& text) {
    InputEvent e = Event(T::TextInput);
    e.text = text;
    Send(e);
}
