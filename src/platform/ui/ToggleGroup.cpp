/*
 * Keeps a list of member toggles without duplicates, which Toggle fills, empties and calls on when
 * one turns on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn() && t->isActiveAndEnabled()) return t.get();
    return nullptr;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
    // Each SetIsOn can raise an event whose handlers may change toggles_, so the loop runs over a
    // copy.
    auto copy = toggles_;
    for (const Ref<Toggle>& t : copy)
        if (t && t.get() != on) t->SetIsOn(false);
}
