/*
 * Writes the content's preferred size into the rectangle, one axis per step.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

void ContentSizeFitter::SetLayoutHorizontal() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || horizontalFit != FitMode::PreferredSize) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, UiLayout::PreferredSize(*rt).x);
}

void ContentSizeFitter::SetLayoutVertical() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || verticalFit != FitMode::PreferredSize) return;
    // A fitted width passes 0; otherwise the current width goes in, so that a label's height is
    // measured for the lines it wraps into.
    float width = horizontalFit == FitMode::PreferredSize ? 0.0f : rt->size().x;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, UiLayout::PreferredSize(*rt, width).y);
}
