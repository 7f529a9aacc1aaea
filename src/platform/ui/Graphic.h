#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// Something drawn on a canvas: a colour, and whether it catches pointer presses (so nothing behind
// it can be pressed).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};
