#pragma once
#include "platform/core/Component.h"

// Sizes its object's rectangle to its content: a layout group's children, else a label's text
// (wrapped at the current width when the width is not fitted). The interface's layout pass calls
// its steps before the object's rectangle is placed, horizontal before vertical; a component may
// call them itself (ForceLayoutInitialization).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    virtual void SetLayoutHorizontal();
    virtual void SetLayoutVertical();
};
