/*
 * Holds one process-wide drawing size, starting at 1280 x 720.
 */
#include "platform/render/Screen.h"

#include "platform/core/StaticState.h"

namespace {
int gWidth = 1280, gHeight = 720;
const bool registered = StaticState::Register([] { Screen::SetSize(1280, 720); });
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    // If either side is not positive, both keep their last values.
    if (width <= 0 || height <= 0) return;
    gWidth = width;
    gHeight = height;
}
