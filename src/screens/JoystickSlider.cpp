#include "screens/JoystickSlider.h"

#include "platform/ui/RectTransform.h"
#include "screens/GameUIController.h"

void JoystickSlider::OnValueChange() {
    CustomSlider::OnValueChange();
    if (!stick && GameUIController::instance) stick = GameUIController::instance->joystickUI;
    if (!stick) return;
    auto* rt = stick->GetComponent<RectTransform>();
    if (!rt) return;
    // The size the stick was built with, taken before the first change.
    if (!haveBase_) {
        baseSize_ = rt->sizeDelta;
        haveBase_ = true;
    }
    rt->sizeDelta = baseSize_ * value();
}
