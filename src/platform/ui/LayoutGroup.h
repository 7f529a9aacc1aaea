#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/TextAnchor.h"

class RectTransform;

// A layout group places the active children of its object that have a RectTransform, inside its
// rectangle less the padding. The interface's layout pass calls its steps each frame once the
// group's own rectangle is known, in this order, horizontal before vertical; a component may call
// them itself to have the sizes right at once (ForceLayoutInitialization). Placed children are
// anchored at the group's top-left corner.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutVertical() = 0;
    // The size the group wants for its children, padding included (interface units); what a
    // content-size fitter on the group's object sizes it to. The base: its current size.
    virtual Vector2 PreferredSize();

protected:
    // The children it places, in hierarchy order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The group's inner size (its size less padding).
    Vector2 InnerSize() const;
    // Places a child on one axis: `from` is the distance from the group's left (horizontal) or top
    // (vertical) edge to the child's rectangle, `size` its size on that axis.
    static void PlaceOnAxis(RectTransform& child, int axis, float from, float size);
    // A child's size on an axis as it stands (sizeDelta when its anchors meet on that axis).
    static float CurrentSize(const RectTransform& child, int axis);
};
