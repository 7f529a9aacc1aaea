#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

// The one-line message box. So far it keeps the term it shows and hides itself after the given time;
// the drawing arrives with the screens.
class MessagesManager : public Behaviour {
public:
    static inline InstanceSlot<MessagesManager> instance;
    static constexpr float kDefaultSeconds = 5.0f;
    static constexpr float kKeep = -1.0f;  // stays until hidden or replaced
    std::string shownValue;  // what replaces "{0}" in the term

    Ref<GameObject> msgContent;  // the box, shown and hidden
    std::string shownTerm;       // the term shown last

    static void ShowMessage(const std::string& term) { ShowMessage(term, kDefaultSeconds); }
    static void ShowMessage(const std::string& term, float seconds) {
        if (instance) instance->Show(term, seconds);
    }
    static void HideMessage() {
        if (instance) instance->Hide();
    }

    void Show(const std::string& term, float seconds) {
        shownTerm = term;
        shownValue.clear();
        shown_ = true;
        if (msgContent) msgContent->SetActive(true);
        CancelInvoke("HideMessage");
        if (seconds != kKeep) Invoke("HideMessage", seconds, [this] { Hide(); });
    }
    void Hide() {
        shown_ = false;
        if (msgContent) msgContent->SetActive(false);
    }
    bool IsShown() const { return shown_; }

    static void ShowMessage(const std::string& term, const std::string& value, float seconds) {
        if (!instance) return;
        instance->Show(term, seconds);
        instance->shownValue = value;
    }

    void Awake() override { instance = this; }

private:
    bool shown_ = false;
};
