/*
 * Translates SDL events into InputEvent values one at a time, keeping no state. Translate chooses
 * by SDL's event type, maps keys, buttons and axes through the lookup functions, and scales finger
 * positions and axis values. An empty result means there is nothing to queue: key repeats, codes
 * without a counterpart, mouse events SDL made from touches, and event types without a case.
 * Relative mouse mode is the one thing that is set in SDL from here.
 */
#include "platform/input/SdlInputEvents.h"

#include <SDL.h>

namespace {
using T = InputEvent::Type;

MouseButton MouseButtonFor(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}

// Empty rather than a default for buttons the game does not know, such as the guide button;
// GamepadButton has no Unknown, so a default would read as a real press.
std::optional<GamepadButton> PadButtonFor(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return std::nullopt;
    }
}

std::optional<GamepadAxis> PadAxisFor(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

InputEvent Make(T type) {
    InputEvent e;
    e.type = type;
    return e;
}
}  // namespace

KeyCode SdlInputEvents::KeyFor(int k) {
    // Relies on the letters being consecutive on both sides: SDLK_c - SDLK_a is 2, and KeyCode::A
    // + 2 is C. A value inserted among KeyCode's letters or digits would shift the ones after it.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::Unknown;
    }
}

std::optional<InputEvent> SdlInputEvents::Translate(const SDL_Event& ev, int w, int h) {
    switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system repeats a held key; only the first press is a change.
        if (ev.key.repeat) return std::nullopt;
        InputEvent e = Make(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
        // `sym` is the key's meaning under the current keyboard layout, not its physical place, so
        // moving to scancodes would change which key counts as which letter.
        e.key = KeyFor(ev.key.keysym.sym);
        if (e.key == KeyCode::Unknown) return std::nullopt;
        return e;
    }
    case SDL_MOUSEMOTION: {
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // a finger, sent as a touch too
        InputEvent e = Make(T::MouseMove);
        e.position = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
        e.motion = {static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel)};
        // Without this flag InputSystem would ignore `motion` and subtract positions, which gives
        // nothing while relative mode holds the pointer still.
        e.hasMotion = true;
        return e;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Without this a tap would arrive twice, as a touch and as a mouse press.
        if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        InputEvent e = Make(ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp);
        e.mouseButton = MouseButtonFor(ev.button.button);
        e.position = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
        return e;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        InputEvent e = Make(ev.type == SDL_FINGERDOWN ? T::TouchDown : ev.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove);
        e.touchId = static_cast<long long>(ev.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window: 0.5 with w = 1280 is pixel 640.
        // For touches and mouse to agree, w and h must be in the units of the mouse positions.
        e.position = {ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)};
        return e;
    }
    case SDL_TEXTINPUT: {
        InputEvent e = Make(T::TextInput);
        // Copies the characters, so the queued event does not depend on SDL's own buffer.
        e.text = ev.text.text;
        return e;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        InputEvent e = Make(T::ControllerRemoved);
        // Here `which` is the instance id, the same number the button and axis events carry, so it
        // matches the controller's id in InputSystem. In SDL_CONTROLLERDEVICEADDED it is a device
        // index instead, and that event has no case here.
        e.controller = ev.cdevice.which;
        return e;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto b = PadButtonFor(ev.cbutton.button);
        if (!b) return std::nullopt;
        InputEvent e = Make(ev.type == SDL_CONTROLLERBUTTONDOWN ? T::ControllerButtonDown : T::ControllerButtonUp);
        e.controller = ev.cbutton.which;
        e.button = *b;
        return e;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto a = PadAxisFor(ev.caxis.axis);
        // As with buttons, an axis without a counterpart is dropped; falling back to a default
        // would move LeftX.
        if (!a) return std::nullopt;
        InputEvent e = Make(T::ControllerAxis);
        e.controller = ev.caxis.which;
        e.axis = *a;
        float v = static_cast<float>(ev.caxis.value) / 32767.0f;
        // SDL's range is lopsided, -32768 to 32767. Dividing by 32767 takes the top to exactly 1
        // but the bottom to about -1.00003, which is cut to -1.
        e.value = v < -1 ? -1 : v;
        return e;
    }
    default:
        return std::nullopt;
    }
}

void SdlInputEvents::SetRelativeMouseMode(bool on) {
    // Does nothing while SDL's video part is not running, as in a run without a window. The
    // request is not remembered, so it has to be made again once video has started.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}
