#pragma once
#include <string>

#include "platform/ui/Graphic.h"

// A picture or a plain coloured rectangle; fillAmount (0..1) crops it for bars.
class Image : public Graphic {
public:
    std::string sprite;  // picture name in the assets, empty for a plain colour
    float fillAmount = 1.0f;
};
