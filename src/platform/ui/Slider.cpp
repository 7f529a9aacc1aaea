/*
 * Converts a pointer position to a fraction of the track, then to a value, and each frame converts
 * the value back to a fraction that sets the anchors of the fill and handle. The stored value is
 * clamped again whenever it is read, so the limits may change at any time without a call here.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

float Slider::InRange(float v) const {
    // Written as a negation so that a limit that is not a number also ends here; std::clamp needs
    // its low bound not to exceed its high one.
    if (!(maxValue >= minValue)) return minValue;
    return std::clamp(v, minValue, maxValue);
}

float Slider::value() const { return InRange(value_); }

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;  // not a place on the track: the value stays
    float c = InRange(v);
    // Compares with the value callers read, not the raw stored one, so no event is raised when the
    // visible value stays the same.
    if (c == value()) return;
    value_ = c;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    if (!std::isnan(v)) value_ = InRange(v);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0 rather than dividing by zero.
    return maxValue > minValue ? (value() - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* track = nullptr;
    // The handle's parent is preferred to the fill's. The parent is measured because the handle
    // and fill themselves move with the value.
    for (const Ref<RectTransform>& part : {handleRect, fillRect})
        if (const RectTransform* p = part.get(); !track && p && p->transform().parent())
            track = p->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (!track) track = gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    const Rect& r = track->screenRect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    // Screen y grows down: bottom-to-top runs against it.
    float t = horizontal ? (e.position.x - r.x) / span : (r.yMax() - e.position.y) / span;
    // Right to left on a track 200 pixels wide starting at 100, a pointer at 150 gives 0.25,
    // turned into 0.75; in a range of 0 to 10 that sets 7.5.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // Only anchors on the slider's axis are written, leaving sizeDelta and the other axis as set
    // up. At 0.3 reversed, the fill spans 0.7 to 1 and the handle sits at 0.7.
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed ? 1 - t : 0);
        set(fill->anchorMax, reversed ? 1 : t);
    }
    if (RectTransform* handle = handleRect.get()) {
        set(handle->anchorMin, reversed ? 1 - t : t);
        set(handle->anchorMax, reversed ? 1 - t : t);
    }
}
