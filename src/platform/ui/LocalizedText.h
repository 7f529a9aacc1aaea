#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"

// Binds the label on its object to a localisation term: while enabled the label shows the term's
// translation in the current language, with every "{0}" replaced by the value when one is set, and
// follows language changes. Disabled, the label keeps what it shows and code may write it freely.
// The value goes in as it stands: a name typed by a player or sent by a server is passed through
// Text::EscapeMarkup first, so that it shows as plain text.
class LocalizedText : public Component {
public:
    std::string term;

    void SetTerm(const std::string& newTerm);
    void SetTerm(const std::string& newTerm, const std::string& value);
    // Writes the label now (a no-op while disabled or with no label).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<std::string> value_;
    int token_ = 0;
};
