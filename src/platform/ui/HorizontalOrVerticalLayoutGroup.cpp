/*
 * Measures the children once, then places them on one axis at a time, with the main axis and the
 * cross axis following different rules. children_ and preferred_ are parallel lists filled by
 * CalculateLayoutInputHorizontal, and both axes read them, so that step has to come first; SetAxis
 * repeats it when the child list has changed.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    children_ = LayoutChildren();
    preferred_.clear();
    for (RectTransform* c : children_) preferred_.push_back(UiLayout::PreferredSize(*c));
}

float HorizontalOrVerticalLayoutGroup::BaseSize(size_t i, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? Get(preferred_[i], axis) : CurrentSize(*children_[i], axis);
}

void HorizontalOrVerticalLayoutGroup::SetAxis(int axis) {
    // A step may be called on its own, after children came or went: the list is read again, and
    // the sizes with it when it changed.
    if (LayoutChildren() != children_ || preferred_.size() != children_.size()) CalculateLayoutInputHorizontal();
    float inner = Get(InnerSize(), axis);
    float start = axis == 0 ? padding.left : padding.top;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = axis == 0 ? AnchorAcross(childAlignment) : AnchorDown(childAlignment);
    size_t n = children_.size();
    // Has to come before the n - 1 below, which would wrap around for an unsigned zero.
    if (n == 0) return;

    if (axis != mainAxis_) {
        for (size_t i = 0; i < n; ++i) {
            // Only a child that is both controlled and expanded fills the inner size; the others
            // keep their base size and are aligned within it.
            float size = control && expand ? inner : BaseSize(i, axis);
            PlaceOnAxis(*children_[i], axis, start + (inner - size) * align, size);
        }
        return;
    }
    std::vector<float> sizes(n);
    float total = spacing * static_cast<float>(n - 1);
    for (size_t i = 0; i < n; ++i) total += sizes[i] = BaseSize(i, axis);
    // Never negative: children too large for the group keep their sizes and run past its end.
    float extra = std::max(0.0f, inner - total);
    float slotExtra = 0, pos = start;
    // Example: inner 300, children of 100 and 50, spacing 10, so extra is 140. Controlled children
    // become 170 and 120 wide. Uncontrolled ones keep their sizes in slots of 170 and 120. Without
    // expansion the whole row moves by 140 times the alignment fraction.
    if (expand && control) {
        for (float& s : sizes) s += extra / static_cast<float>(n);
    } else if (expand) {
        slotExtra = extra / static_cast<float>(n);
    } else {
        pos += extra * align;
    }
    for (size_t i = 0; i < n; ++i) {
        float slot = sizes[i] + slotExtra;
        PlaceOnAxis(*children_[i], axis, pos + (slot - sizes[i]) * align, sizes[i]);
        pos += slot + spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    // Measured afresh, since this may be called before any layout step. Expansion is not counted,
    // as it depends on the space given.
    CalculateLayoutInputHorizontal();
    float along = 0, across = 0;
    int cross = 1 - mainAxis_;
    for (size_t i = 0; i < children_.size(); ++i) {
        along += BaseSize(i, mainAxis_);
        across = std::max(across, BaseSize(i, cross));
    }
    if (!children_.empty()) along += spacing * static_cast<float>(children_.size() - 1);
    Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return mainAxis_ == 0 ? Vector2{along + pad.x, across + pad.y} : Vector2{across + pad.x, along + pad.y};
}
