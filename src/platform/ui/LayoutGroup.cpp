/*
 * Supplies the helpers a concrete layout group builds on: it gathers the active children that have
 * a RectTransform, measures the padded area, and writes each child's anchors, sizeDelta and
 * anchoredPosition. The result becomes a rectangle when those fields are next resolved.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

Vector2 LayoutGroup::PreferredSize() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt->size() : Vector2{};
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) continue;
        if (RectTransform* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::InnerSize() const {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    Vector2 s = rt ? rt->size() : Vector2{};
    return {s.x - padding.left - padding.right, s.y - padding.top - padding.bottom};
}

void LayoutGroup::PlaceOnAxis(RectTransform& child, int axis, float from, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = from + child.pivot.x * size;
    } else {
        // The child hangs from the parent's top edge, and y runs up, so going down is negative.
        // With from 10, size 40 and pivot 0.5 the pivot lands at -10 - 20 = -30.
        child.anchorMin.y = child.anchorMax.y = 1;
        child.sizeDelta.y = size;
        child.anchoredPosition.y = -from - (1 - child.pivot.y) * size;
    }
}

float LayoutGroup::CurrentSize(const RectTransform& child, int axis) {
    // When the anchors meet their span is zero, so sizeDelta is the whole size and is current even
    // before a layout pass.
    if (axis == 0) return child.anchorMin.x == child.anchorMax.x ? child.sizeDelta.x : child.size().x;
    return child.anchorMin.y == child.anchorMax.y ? child.sizeDelta.y : child.size().y;
}
