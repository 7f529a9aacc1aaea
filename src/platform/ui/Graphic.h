#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// Something drawn on a canvas: a colour, and whether it blocks touches (it catches pointer presses,
// so nothing behind it can be pressed).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The look a button or other control gives its graphic (normal, pressed, disabled), multiplied
    // into the colour when drawn; game code sets `color`, never this.
    Color lookTint = Color::white();
};
