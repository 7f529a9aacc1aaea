#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The one-line message box. So far it keeps the term it shows; drawing and timing arrive with the screens.
class MessagesManager : public Behaviour {
public:
    static inline InstanceSlot<MessagesManager> instance;
    std::string shownTerm;
    std::string shownValue;  // what replaces "{0}" in the term

    static void ShowMessage(const std::string& term, float seconds = 5.0f) {
        if (instance) instance->shownTerm = term;
    }
    static void ShowMessage(const std::string& term, const std::string& value, float seconds) {
        if (!instance) return;
        instance->shownTerm = term;
        instance->shownValue = value;
    }
    static void HideMessage() {
        if (instance) instance->shownTerm.clear();
    }
    void Awake() override { instance = this; }
};
