#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Toggle;

// Makes its toggles a radio row (or tabs): at most one is on; turning one on turns the others off.
// Without allowSwitchOff the one that is on cannot be turned off by a click.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnOthersOff(Toggle* on);
    std::vector<Ref<Toggle>> toggles_;
};
