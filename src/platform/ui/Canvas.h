#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

// Root of a screen-space interface. Drawn only while enabled; higher sortingOrder draws on top (and
// takes the pointer first). A root canvas covers the screen's safe area; its units are screen
// pixels divided by scaleFactor(), which follows the screen from referenceResolution: with
// ScaleWithScreenSize the factor is the width ratio, the height ratio, or between the two
// (geometrically) by matchWidthOrHeight (0 width, 1 height). A canvas inside another is placed like
// any interface object and keeps the outer canvas's units; it only draws on its own order.
class Canvas : public Component {
public:
    using Roster = Canvas;  // the layout's list of canvases
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    // Pixels per interface unit for a screen of this size (1 with ConstantPixelSize or an empty
    // reference).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // As the last layout pass found it.
    float scaleFactor() const { return scaleFactor_; }

private:
    friend struct UiLayoutPass;
    float scaleFactor_ = 1.0f;
};
