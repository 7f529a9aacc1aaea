#include "screens/MessagesManager.h"

#include "platform/localization/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

void MessagesManager::Awake() {
    instance = this;
    // The forced ghost-mode advert announces itself on this line and waits while it is busy.
    Ref<MessagesManager> self = this;
    AdsManager::level.messageLineBusy = [self] { return self && self->IsShown(); };
    AdsManager::level.showMessage = [self](const std::string& term, float seconds) {
        if (self) self->Show(term, seconds);
    };
}

void MessagesManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    AdsManager::level.messageLineBusy = nullptr;
    AdsManager::level.showMessage = nullptr;
}

void MessagesManager::ShowMessage(const std::string& term) { ShowMessage(term, kDefaultSeconds); }

void MessagesManager::ShowMessage(const std::string& term, float seconds) {
    if (MessagesManager* m = instance) m->Show(term, seconds);
}

void MessagesManager::ShowMessage(const std::string& term, const std::string& replace, float seconds) {
    if (MessagesManager* m = instance) m->Show(term, replace, seconds);
}

void MessagesManager::ShowNeedChapter(int chapter) {
    ShowMessage("need_chapter_message", Localization::GetTranslation("chapter_" + std::to_string(chapter) + "_name"),
                kDefaultSeconds);
}

void MessagesManager::ShowCustomMessage(const std::string& text) {
    if (MessagesManager* m = instance) m->ShowCustom(text);
}

void MessagesManager::HideMessage() {
    if (MessagesManager* m = instance) m->Hide();
}

void MessagesManager::SetTerm(const std::string& term, const std::string* replace) {
    shownTerm = term;
    shownValue = replace ? *replace : std::string();
    std::string words = replace ? Localization::GetTranslation(term, *replace) : Localization::GetTranslation(term);
    // The binding keeps the value, so that showing the box (which refreshes it) keeps it too; the
    // label is written here as well, since the binding writes nothing while the box is hidden.
    if (messageLocalize) {
        messageLocalize->SetEnabled(true);
        if (replace) messageLocalize->SetTerm(term, *replace);
        else messageLocalize->SetTerm(term);
    }
    if (label) label->text = words;
}

void MessagesManager::Show(const std::string& term, float seconds) {
    SetTerm(term, nullptr);
    Open(seconds, true);
}

void MessagesManager::Show(const std::string& term, const std::string& replace, float seconds) {
    SetTerm(term, &replace);
    // This form always arms its hide: -1 is a delay like any other here.
    Open(seconds, false);
}

void MessagesManager::ShowCustom(const std::string& text) {
    // Unbound, so that no translation overwrites the text.
    if (messageLocalize) messageLocalize->SetEnabled(false);
    shownTerm = text;
    if (label) label->text = text;
    Open(kDefaultSeconds, true);
}

void MessagesManager::Open(float seconds, bool minusOneKeeps) {
    if (msgContent) msgContent->SetActive(true);
    CancelInvoke("HideMessage");
    if (minusOneKeeps && seconds == kKeep) return;
    Ref<MessagesManager> self = this;
    Invoke("HideMessage", seconds, [self] {
        if (self) self->Hide();
    });
}

void MessagesManager::Hide() {
    CancelInvoke("HideMessage");
    if (msgContent) msgContent->SetActive(false);
}

bool MessagesManager::IsShown() const { return msgContent && msgContent->activeSelf(); }
