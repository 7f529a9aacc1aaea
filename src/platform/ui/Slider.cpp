#include "platform/ui/Slider.h"

#include <algorithm>

void Slider::SetValue(float v) {
    float c = std::clamp(v, minValue, maxValue);
    if (c == value_) return;
    value_ = c;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = std::clamp(v, minValue, maxValue); }
