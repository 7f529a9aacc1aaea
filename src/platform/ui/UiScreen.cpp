/*
 * Holds one screen state for the whole program, which the setters keep in range: no negative size,
 * no safe area beyond the screen.
 */
#include "platform/ui/UiScreen.h"

#include <algorithm>

#include "platform/core/StaticState.h"

namespace {
struct ScreenState {
    float width = 1280, height = 720;
    Rect safe{0, 0, 1280, 720};
};
ScreenState state;
const bool registered = StaticState::Register([] { state = ScreenState{}; });
}  // namespace

float UiScreen::width() { return state.width; }
float UiScreen::height() { return state.height; }
Rect UiScreen::safeArea() { return state.safe; }

void UiScreen::SetSize(float width, float height) {
    state.width = std::max(0.0f, width);
    state.height = std::max(0.0f, height);
    state.safe = {0, 0, state.width, state.height};
}

// Call it after SetSize, which would overwrite the area.
void UiScreen::SetSafeArea(Rect area) { state.safe = area.Intersect({0, 0, state.width, state.height}); }
