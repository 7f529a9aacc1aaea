#pragma once
#include "platform/core/Component.h"

// A layout group places the children of its object along its axis. The interface's layout pass
// calls its steps in this order, horizontal before vertical; a component may call them itself to
// have the sizes right at once (ForceLayoutInitialization).
class LayoutGroup : public Component {
public:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutVertical() = 0;
};
