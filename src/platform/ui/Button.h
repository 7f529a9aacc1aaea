#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

// A pressable widget: a click on it (or Click()) raises onClick while it is interactable. Handlers
// may be added and removed at any time, also from inside a handler.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void Click() {
        if (IsInteractable()) onClick.Invoke();
    }
    void OnPointerClick(PointerEventData&) override { Click(); }
};
