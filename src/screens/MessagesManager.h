#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class LocalizedText;
class Text;

// The one-line message box of the game scene: every passing text gameplay shows the player is a
// localisation term put in here, and the box hides itself after a delay. A new message cancels the
// hide of the one before, so it always gets its full time.
class MessagesManager : public Behaviour {
public:
    static inline InstanceSlot<MessagesManager> instance;
    static constexpr float kDefaultSeconds = 5.0f;
    static constexpr float kKeep = -1.0f;  // the two-argument form's "stay until hidden or replaced"

    Ref<GameObject> msgContent;          // the box, shown and hidden
    Ref<Text> label;                     // the box's rich-text label
    Ref<LocalizedText> messageLocalize;  // the label's binding to a term
    std::string shownTerm;               // the term (or plain text) shown last
    std::string shownValue;              // what replaced "{0}" in it, if anything

    // The forms the game calls, through the scene's instance; nothing without a message box.
    static void ShowMessage(const std::string& term);
    static void ShowMessage(const std::string& term, float seconds);
    static void ShowMessage(const std::string& term, const std::string& replace, float seconds);
    static void ShowCustomMessage(const std::string& text);
    static void HideMessage();
    // A chapter gate's refusal: "need_chapter_message" for 5 s, naming the chapter (1 to 6) in the
    // language in force.
    static void ShowNeedChapter(int chapter);

    // On this box: -1 keeps it shown; any other time arms the hide with that delay.
    void Show(const std::string& term, float seconds);
    void Show(const std::string& term, const std::string& replace, float seconds);
    void ShowCustom(const std::string& text);
    void Hide();
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void SetTerm(const std::string& term, const std::string* replace);
    void Open(float seconds, bool minusOneKeeps);
};
