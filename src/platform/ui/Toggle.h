#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

// A check box: a click flips isOn (raising onValueChanged), and its graphic (the tick, or a tab's
// highlight) is shown only while on. In a ToggleGroup it is a radio item or a tab.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Joins a group (null leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(PointerEventData&) override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};
