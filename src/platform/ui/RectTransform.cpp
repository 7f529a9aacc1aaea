/*
 * Turns anchors, pivot, offset and scale into a rectangle, one axis at a time with the same
 * arithmetic. Going the other way, it finds the sizeDelta that gives a wanted size.
 */
#include "platform/ui/RectTransform.h"

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (axis == Axis::Horizontal) {
        // The size is the anchors' span plus sizeDelta: with a span of 300, a size of 200 needs
        // -100. The span is the one stored at the last pass.
        sizeDelta.x = size - parentSpan_.x;
        size_.x = size;
    } else {
        sizeDelta.y = size - parentSpan_.y;
        size_.y = size;
    }
}

Rect RectTransform::Place(const Rect& parent, Vector2 parentScale, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 localScale,
                          Vector2* size, Vector2* scale) {
    auto axis = [](float p0, float pw, float pscale, float amin, float amax, float piv, float pos, float delta,
                   float ls, float* outSize, float* outScale, float* outPos, float* outW) {
        float a0 = p0 + amin * pw, a1 = p0 + amax * pw;
        float span = pscale != 0 ? (a1 - a0) / pscale : 0.0f;
        float own = span + delta;
        float units = pscale * ls;
        float drawn = own * units;
        // For a parent from 0 to 400 at scale 2, with anchors and pivot 0.5, position 10 and
        // sizeDelta 100, the pivot is at 200 + 20 = 220, the drawn width is 200 and the left edge
        // is 120.
        float pivotAt = a0 + (a1 - a0) * piv + pos * pscale;
        *outSize = own;
        *outScale = units;
        *outPos = pivotAt - piv * drawn;
        *outW = drawn;
    };
    Vector2 s, u;
    Rect r;
    axis(parent.x, parent.width, parentScale.x, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x, sizeDelta.x,
         localScale.x, &s.x, &u.x, &r.x, &r.width);
    axis(parent.y, parent.height, parentScale.y, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y,
         sizeDelta.y, localScale.y, &s.y, &u.y, &r.y, &r.height);
    if (size) *size = s;
    if (scale) *scale = u;
    return r;
}
