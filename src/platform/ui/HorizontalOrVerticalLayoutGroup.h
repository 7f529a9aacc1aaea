#pragma once
#include <vector>

#include "platform/ui/LayoutGroup.h"

// Children in a row (horizontal) or a column (vertical), `spacing` apart. Along the axis a child
// keeps its size unless childControl is on for that axis, which gives it its preferred size (a
// label's text, a group's content, else its own size); across the axis a controlled child takes
// the inner size. With childForceExpand the space left over along the axis is shared out evenly:
// to the children's sizes when they are controlled, to their slots otherwise. Without it, the
// row (or column) as a whole sits in the group by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override { SetAxis(0); }
    void CalculateLayoutInputVertical() override {}
    void SetLayoutVertical() override { SetAxis(1); }
    Vector2 PreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    void SetAxis(int axis);
    // A child's size on an axis before any expansion.
    float BaseSize(size_t i, int axis) const;
    int mainAxis_;
    std::vector<RectTransform*> children_;
    std::vector<Vector2> preferred_;
};
