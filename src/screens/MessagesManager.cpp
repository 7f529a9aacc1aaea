#include "screens/MessagesManager.h"

#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace {
// "{0}" replaced by `value` everywhere in `text`.
std::string Substitute(std::string text, const std::string& value) {
    const std::string mark = "{0}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}
}  // namespace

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

void MessagesManager::ShowCustomMessage(const std::string& text) {
    if (MessagesManager* m = instance) m->ShowCustom(text);
}

void MessagesManager::HideMessage() {
    if (MessagesManager* m = instance) m->Hide();
}

void MessagesManager::SetTerm(const std::string& term) {
    shownTerm = term;
    if (messageLocalize) {
        messageLocalize->SetEnabled(true);
        messageLocalize->SetTerm(term);
    }
}

void MessagesManager::Show(const std::string& term, float seconds) {
    SetTerm(term);
    Open(seconds, true);
}

void MessagesManager::Show(const std::string& term, const std::string& replace, float seconds) {
    SetTerm(term);
    if (label) label->text = Substitute(label->text, replace);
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
