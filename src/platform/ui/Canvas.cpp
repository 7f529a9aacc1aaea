/*
 * Turns a screen size into interface scale by blending the width and height ratios.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screenWidth / referenceResolution.x);
    float logH = std::log2(screenHeight / referenceResolution.y);
    // Ratios of 2 and 0.5 at m = 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * m);
}
