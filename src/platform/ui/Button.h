#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A pressable widget; Click() is what a press does.
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    void Click() {
        if (interactable && isActiveAndEnabled()) onClick.Invoke();
    }
};
