#pragma once
#include "platform/core/Component.h"

// Sizes its object's rectangle to its content. The interface's layout pass calls its steps,
// horizontal before vertical; a component may call them itself (ForceLayoutInitialization).
class ContentSizeFitter : public Component {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
