#pragma once
#include "platform/ui/Rect.h"

// The size of the screen the interface is laid out on, in pixels, and its safe area (the part that
// no notch, rounded corner or system bar covers), in screen pixels from the top-left corner. The
// window sets them when it opens and when it is resized; until then the screen is 1280 x 720 and
// safe everywhere. A safe area outside the screen is cut to it.
class UiScreen {
public:
    static float width();
    static float height();
    static Rect safeArea();
    // Also resets the safe area to the whole screen.
    static void SetSize(float width, float height);
    static void SetSafeArea(Rect area);
};
