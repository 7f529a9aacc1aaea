#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A value between minValue and maxValue that the player drags. Setting the value clamps it and
// raises onValueChanged when it changes.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    // Stores the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);

private:
    float value_ = 0.0f;
};
