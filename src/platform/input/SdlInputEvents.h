#pragma once
#include <optional>

#include "platform/input/InputEvent.h"

union SDL_Event;

// SDL's keyboard, mouse, touch and controller events in the game's terms, for the window's event
// pump. Touch positions come normalised from SDL and are scaled to the window's size in pixels.
struct SdlInputEvents {
    // Nothing for events that are not input (window events, quit), for a controller that was just
    // plugged in (the pump opens it first and sends ControllerAdded itself), and for key repeats.
    static std::optional<InputEvent> Translate(const SDL_Event& event, int windowWidth, int windowHeight);
    static KeyCode KeyFor(int sdlKeycode);
    // Hides the pointer and keeps it in the window, reporting only its motion; nothing without a window.
    static void SetRelativeMouseMode(bool on);
};
