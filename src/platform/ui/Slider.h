#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class RectTransform;

// A value between minValue and maxValue that the player drags. Setting the value clamps it and
// raises onValueChanged when it changes; a value that is not a number is ignored, and the value read
// always lies in the range, also before it is first set or after the range has moved. A press or a
// drag on the slider sets the value from the pointer's place along the track (the handle's or the
// fill's parent rectangle, else the slider's own). Each frame the fill rectangle spans the track up
// to the value and the handle sits at it.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    // Stores the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    // The value as a fraction from minValue (0) to maxValue (1).
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    float InRange(float v) const;
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0.0f;
};
