/*
 * Ties a slider control to a stored preference. Initialize binds the control, loads the value and
 * runs the change handler, which updates the enabled state, lets the subclass apply the value and
 * then sets the fade. Changes reach storage only through OnSaveChanges.
 */
#include "screens/CustomSlider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

// Scene code sets mSlider after adding the component, so the slider is found at Start or at the
// first Initialize, whichever comes first.
bool CustomSlider::Bind() {
    // A token means the handler is already attached; subscribing again would run it twice per
    // change.
    if (changeToken_) return true;
    if (!mSlider) mSlider = gameObject()->GetComponent<Slider>();
    if (!mSlider) {
        Log::Debug("CustomSlider", gameObject()->name + " has no slider");
        return false;
    }
    changeToken_ = mSlider->onValueChanged.Subscribe([this](float) { OnValueChanged(); });
    return true;
}

void CustomSlider::Start() { Bind(); }

void CustomSlider::OnDestroy() {
    if (mSlider && changeToken_) mSlider->onValueChanged.Unsubscribe(changeToken_);
    changeToken_ = 0;
}

float CustomSlider::value() const { return mSlider ? mSlider->value() : 0.0f; }

void CustomSlider::Initialize() {
    if (!Bind()) return;
    float v = PlayerPrefs::HasKey(pprefName) ? PlayerPrefs::GetFloat(pprefName) : defaultValue;
    // Set silently, then handled by the explicit call below, so loading applies the value once.
    mSlider->SetValueWithoutNotify(v);
    OnValueChanged();
}

void CustomSlider::OnMaximumValueReached() { isEnabled = true; }
void CustomSlider::OnMinimumValueReached() { isEnabled = false; }
void CustomSlider::OnValueChange() {}

void CustomSlider::OnSaveChanges() {
    if (mSlider) PlayerPrefs::SetFloat(pprefName, mSlider->value());
}

void CustomSlider::OnValueChanged() {
    if (!mSlider) return;
    float v = mSlider->value();
    // With a range of 0 to 1, 0 disables while 0.4 and 1 enable. A negative value above the
    // minimum leaves the state as it was.
    if (canDisable) {
        if (v == mSlider->minValue) OnMinimumValueReached();
        else if (v == mSlider->maxValue) OnMaximumValueReached();
        else if (v > 0.0f) isEnabled = true;
    }
    OnValueChange();
    UpdateGraphics();
}

void CustomSlider::UpdateGraphics() {
    if (mGraphics) mGraphics->alpha = isEnabled ? 1.0f : 0.5f;
}
