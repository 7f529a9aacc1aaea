#pragma once
#include "platform/core/Component.h"

// Root of a screen-space interface. Drawn only while enabled; higher sortingOrder draws on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};
