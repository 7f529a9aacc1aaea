#pragma once
#include <string>

#include "platform/ui/Graphic.h"

// A picture or a plain coloured rectangle, stretched over its rectangle. A fill method crops it to
// fillAmount (0..1) for bars and dials; without one the image is drawn whole.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;  // picture path in the assets, empty for a plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
    // 0 bottom, 1 right, 2 top, 3 left (the angle's start, seen from the centre).
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
};
