/*
 * Looks up the translation of a term and writes it to the label when the term is set, when the
 * component is enabled and when the language changes.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"

void LocalizedText::SetTerm(const std::string& newTerm) {
    term = newTerm;
    // Drops the value given with an earlier term, which would otherwise be put into this one.
    value_.reset();
    Refresh();
}

void LocalizedText::SetTerm(const std::string& newTerm, const std::string& value) {
    term = newTerm;
    value_ = value;
    Refresh();
}

void LocalizedText::Refresh() {
    if (!isActiveAndEnabled() || term.empty()) return;
    Text* label = gameObject()->GetComponent<Text>();
    if (!label) return;
    label->text = value_ ? Localization::GetTranslation(term, *value_) : Localization::GetTranslation(term);
}

void LocalizedText::OnEnable() {
    token_ = Localization::languageChanged.Subscribe([this] { Refresh(); });
    // Catches up with a term or language that changed while disabled.
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::languageChanged.Unsubscribe(token_);
    token_ = 0;
}
