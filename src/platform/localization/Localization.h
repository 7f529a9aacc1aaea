#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

// The game's texts: terms translated into the current language. Each language is one table,
// assets/localization/<code>.json: {"language": "English", "terms": {"blocked": "It's blocked.", ...}}.
// The tables are loaded once at start; the current language starts as "English".
class Localization {
public:
    // Loads every table (*.json) of the folder, all or none: on a fault nothing changes and error
    // (also logged) names the file and what is wrong with it.
    static bool LoadFolder(const std::string& folder, std::string* error = nullptr);
    // One table, from its text; source names it in faults. A language already loaded is replaced.
    static bool LoadTable(std::string_view text, const std::string& source, std::string* error = nullptr);
    // assets/localization of this build.
    static std::string DefaultFolder();

    static const std::string& CurrentLanguage();
    // Raises languageChanged when the language changes; a language with no table is refused.
    static bool SetCurrentLanguage(const std::string& language);
    // The loaded languages, as their tables name them, in file-name order.
    static std::vector<std::string> GetAllLanguages();
    static bool HasLanguage(std::string_view language);

    // The term in the current language. A term the table lacks comes back as itself (its absence
    // is logged once per language).
    static std::string GetTranslation(std::string_view term);
    // The translation with every "{0}" replaced by value.
    static std::string GetTranslation(std::string_view term, std::string_view value);
    static bool HasTranslation(std::string_view term);
    // Every "{0}" of text replaced by value.
    static std::string ReplaceValue(std::string_view text, std::string_view value);

    // Raised after the current language changes; labels bound to terms listen to it.
    static inline Event<> languageChanged;

    // Back to no tables and "English" (the test world does this between tests).
    static void Reset();
};
