/*
 * Keeps one table of terms per language in a single shared state and answers lookups from the
 * table whose name equals the current language. Text passes through ParseTable, which yields a
 * whole table or a fault, and then through Install, which puts the table in the state. A lookup
 * that finds no table or no term falls back to the term itself, so callers get usable text even
 * before loading. Changing the language only switches the name that CurrentTable searches for,
 * then tells the listeners.
 */
#include "platform/localization/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/AssetPaths.h"
#include "platform/json/JsonReader.h"

namespace {
constexpr const char* kLog = "Localization";
constexpr const char* kDefaultLanguage = "English";

struct Table {
    std::string language;
    // The transparent comparison lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> terms;
};

struct State {
    std::vector<Table> tables;
    std::string current = kDefaultLanguage;
    std::set<std::string> reported;  // "language/term" pairs whose absence was logged
};

// Built on the first call, so it is ready whatever order the files' static objects are initialised
// in.
State& state() {
    static State s;
    return s;
}

// Exists for the side effect of its initialiser, which hands Reset to StaticState.
const bool registered = StaticState::Register([] { Localization::Reset(); });

// Stops at the first fault and returns nothing, with error naming the source, so a half-read table
// never reaches Install.
std::optional<Table> ParseTable(std::string_view text, const std::string& source, std::string& error) {
    JsonValue root = JsonReader::Parse(text);
    if (!root.IsValid()) {
        error = source + ": not valid JSON (" + root.Error() + ")";
        return std::nullopt;
    }
    if (!root.IsObject()) {
        error = source + ": must be an object with \"language\" and \"terms\"";
        return std::nullopt;
    }
    // Refusing unknown fields means a misspelt "term" is named as such, instead of being reported
    // as a missing "terms".
    for (const std::string& key : root.Keys()) {
        if (key != "language" && key != "terms") {
            error = source + ": unknown field \"" + key + "\"";
            return std::nullopt;
        }
    }
    Table t;
    t.language = root.GetString("language");
    // The type is checked beside the text, so a number given as the language is refused whatever
    // GetString made of it.
    if (!root.Get("language").IsString() || t.language.empty()) {
        error = source + ": \"language\" must be the language's name";
        return std::nullopt;
    }
    JsonValue terms = root.Get("terms");
    if (!terms.IsObject()) {
        error = source + ": \"terms\" must be an object of terms and their texts";
        return std::nullopt;
    }
    for (auto& [term, value] : terms.Members()) {
        if (!value.IsString()) {
            error = source + ": the term \"" + term + "\" must have a text";
            return std::nullopt;
        }
        t.terms[term] = value.AsString();
    }
    return t;
}

// A replaced table keeps its place in the list and a new one goes last, which is the order
// GetAllLanguages returns.
void Install(Table t) {
    auto& tables = state().tables;
    auto same = std::find_if(tables.begin(), tables.end(), [&](const Table& o) { return o.language == t.language; });
    if (same != tables.end()) *same = std::move(t);
    else tables.push_back(std::move(t));
}

// Null when the current language has no table, as before the first load. The pointer leads into
// the vector, so don't keep it across an Install or Reset.
const Table* CurrentTable() {
    for (auto& t : state().tables)
        if (t.language == state().current) return &t;
    return nullptr;
}

// Returns false so that a caller can log, fill in error and leave in one statement.
bool Fail(const std::string& what, std::string* error) {
    Log::Error(kLog, what);
    if (error) *error = what;
    return false;
}
}  // namespace

bool Localization::LoadFolder(const std::string& folder, std::string* error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Tested before the empty list: a folder that can't be opened also gives no files and would
    // otherwise be reported as holding no table.
    if (ec) return Fail(folder + ": cannot be read (" + ec.message() + ")", error);
    if (files.empty()) return Fail(folder + ": holds no localisation table", error);
    // Directory order is unspecified; sorting fixes the load order and so the order of the
    // languages.
    std::sort(files.begin(), files.end());

    std::vector<Table> loaded;
    for (auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(path.string() + ": cannot be read", error);
        std::ostringstream text;
        text << in.rdbuf();
        std::string fault;
        auto table = ParseTable(text.str(), path.string(), fault);
        if (!table) return Fail(fault, error);
        // Compares only with the files of this call. A language installed by an earlier call is no
        // clash: Install replaces it.
        for (auto& other : loaded)
            if (other.language == table->language)
                return Fail(path.string() + ": the language \"" + table->language + "\" has another table", error);
        loaded.push_back(std::move(*table));
    }
    // The first change to the state; each return above leaves the tables as they were.
    for (auto& t : loaded) Install(std::move(t));
    return true;
}

bool Localization::LoadTable(std::string_view text, const std::string& source, std::string* error) {
    std::string fault;
    auto table = ParseTable(text, source, fault);
    if (!table) return Fail(fault, error);
    Install(std::move(*table));
    return true;
}

std::string Localization::DefaultFolder() { return AssetPaths::File("localization"); }

const std::string& Localization::CurrentLanguage() { return state().current; }

bool Localization::SetCurrentLanguage(const std::string& language) {
    if (!HasLanguage(language)) {
        Log::Debug(kLog, "no table for the language \"" + language + "\"");
        return false;
    }
    if (language == state().current) return true;
    state().current = language;
    // Raised after the name is stored, so listeners that call GetTranslation already read the new
    // language.
    languageChanged.Invoke();
    return true;
}

std::vector<std::string> Localization::GetAllLanguages() {
    std::vector<std::string> out;
    for (auto& t : state().tables) out.push_back(t.language);
    return out;
}

bool Localization::HasLanguage(std::string_view language) {
    for (auto& t : state().tables)
        if (t.language == language) return true;
    return false;
}

std::string Localization::GetTranslation(std::string_view term) {
    if (const Table* t = CurrentTable()) {
        auto it = t->terms.find(term);
        if (it != t->terms.end()) return it->second;
    }
    // insert reports true only for a pair not seen before, for example "English/blocked", so a
    // label asking every frame logs once. The same term missing in another language is logged
    // again.
    if (state().reported.insert(state().current + "/" + std::string(term)).second)
        Log::Error(kLog, "no term \"" + std::string(term) + "\" in " + state().current);
    return std::string(term);
}

std::string Localization::GetTranslation(std::string_view term, std::string_view value) {
    return ReplaceValue(GetTranslation(term), value);
}

bool Localization::HasTranslation(std::string_view term) {
    const Table* t = CurrentTable();
    return t && t->terms.find(term) != t->terms.end();
}

std::string Localization::ReplaceValue(std::string_view text, std::string_view value) {
    static constexpr std::string_view kSlot = "{0}";
    std::string out;
    size_t from = 0;
    // The search goes on behind the slot in the source text, not in the output, so a value that
    // itself contains "{0}" is not expanded again. "{0} of {0}" with "3" gives "3 of 3".
    for (size_t at = text.find(kSlot); at != std::string_view::npos; at = text.find(kSlot, from)) {
        out.append(text.substr(from, at - from));
        out.append(value);
        from = at + kSlot.size();
    }
    out.append(text.substr(from));
    return out;
}

void Localization::Reset() {
    // Also forgets which absences were logged, so they are reported afresh.
    state() = State{};
    languageChanged.Clear();
}
