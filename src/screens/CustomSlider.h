#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class Slider;

// Base of the settings sliders: a slider control whose value is kept under a preference key.
// The menus and the pause panel call Initialize at their start and OnSaveChanges when they close;
// subclasses apply the value in OnValueChange.
class CustomSlider : public Behaviour {
public:
    Ref<Slider> mSlider;        // the slider control; the one on this object when not set
    std::string pprefName;      // its preference key (scene data)
    Ref<CanvasGroup> mGraphics; // fader over the slider's graphics
    float defaultValue = 1.0f;  // value while nothing is stored
    bool isEnabled = true;
    bool canDisable = false;    // shows itself disabled at its minimum (scene data)

    // The stored value (or the default) into the slider, then applied.
    virtual void Initialize();
    virtual void OnMaximumValueReached();
    virtual void OnMinimumValueReached();
    // Applies the value; nothing in the base.
    virtual void OnValueChange();
    virtual void OnSaveChanges();

    // The slider's change handler: every change, by the player or by Initialize.
    void OnValueChanged();
    // Full opacity while enabled, half while disabled.
    void UpdateGraphics();
    float value() const;

    void Start() override;
    void OnDestroy() override;

private:
    bool Bind();
    int changeToken_ = 0;
};
