#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "screens/CustomSlider.h"

// The pause panel's stick-size slider: the on-screen stick's rectangle is its size at creation times
// the value.
class JoystickSlider : public CustomSlider {
public:
    Ref<GameObject> stick;  // the stick object; the interface's when not set

    void OnValueChange() override;

private:
    Vector2 baseSize_;
    bool haveBase_ = false;
};
