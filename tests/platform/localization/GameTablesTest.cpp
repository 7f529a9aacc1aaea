#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "NamedTerms.h"
#include "platform/json/JsonReader.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

// The game's own language tables in assets/localization, as shipped: what the language picker can
// offer, and whether every language says everything the game shows, with the same slots.

namespace {

using Terms = std::map<std::string, std::string>;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every shipped table by its language name, read straight from the files.
std::map<std::string, Terms> ShippedTables() {
    std::map<std::string, Terms> tables;
    for (auto& entry : std::filesystem::directory_iterator(Localization::DefaultFolder())) {
        if (entry.path().extension() != ".json") continue;
        JsonValue root = JsonReader::Parse(ReadFile(entry.path()));
        Terms& terms = tables[root.GetString("language")];
        for (auto& [term, text] : root.Get("terms").Members()) terms[term] = text.AsString();
    }
    return tables;
}

// The terms the shop catalogue shows: item names, descriptions and locked notices.
std::set<std::string> CatalogueTerms() {
    JsonValue root = JsonReader::Parse(ReadFile(std::string(CLOISTER_ASSETS_DIR) + "/shop/catalogue.json"));
    std::set<std::string> terms;
    for (const JsonValue& item : root.Get("items").Elements())
        for (const char* field : {"name", "descriptionKey", "lockedMsgKey"}) terms.insert(item.GetString(field));
    return terms;
}

// What the code fills in or cuts out of a text, and so must survive translation: "{0}" slots, rich
// text tags, and the dream-mode letters that the day text replaces by the letter row.
std::multiset<std::string> Slots(const std::string& text) {
    static const std::regex slot(R"(\{[0-9]+\}|<[^<>]*>|D-R-E-A-M)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// A label bound to a term, refreshed whenever the language changes, as the screens' labels are.
struct BoundLabel {
    BoundLabel(Text& label, std::string term) : label(label), term(std::move(term)) {
        token = Localization::languageChanged.Subscribe([this] { Refresh(); });
        Refresh();
    }
    ~BoundLabel() { Localization::languageChanged.Unsubscribe(token); }
    void Refresh() { label.text = Localization::GetTranslation(term); }

    Text& label;
    std::string term;
    Event<>::Token token;
};

class GameTablesTest : public TestWorld {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder(), &error)) << error;
    }
};

}  // namespace

TEST_F(GameTablesTest, ThePickerCanOfferEnglishAndSpanish) {
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"English", "Spanish"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
}

TEST_F(GameTablesTest, EveryLanguageHasATextForEveryTermTheGameShows) {
    std::vector<std::string> wanted(kNamedTerms.begin(), kNamedTerms.end());
    for (const std::string& term : CatalogueTerms()) wanted.push_back(term);
    for (const std::string& language : Localization::GetAllLanguages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (const std::string& term : wanted) EXPECT_TRUE(Localization::HasTranslation(term)) << language << ": " << term;
    }
}

TEST_F(GameTablesTest, EveryLanguageHoldsTheTermsOfEnglishWithTheSameSlots) {
    auto tables = ShippedTables();
    ASSERT_TRUE(tables.contains("English"));
    const Terms& english = tables["English"];
    for (auto& [language, terms] : tables) {
        std::vector<std::string> missing, extra;
        for (auto& [term, text] : english)
            if (!terms.contains(term)) missing.push_back(term);
        for (auto& [term, text] : terms)
            if (!english.contains(term)) extra.push_back(term);
        EXPECT_EQ(missing, std::vector<std::string>{}) << language << " lacks these terms";
        EXPECT_EQ(extra, std::vector<std::string>{}) << language << " has terms that English lacks";
        for (auto& [term, text] : terms)
            if (english.contains(term))
                EXPECT_EQ(Slots(text), Slots(english.at(term))) << language << ": " << term << " = " << text;
    }
    // English itself: exactly the texts the code fills in have a slot; anywhere else a "{0}" would be
    // shown to the player as it stands.
    const std::map<std::string, std::multiset<std::string>> filled = {
        {"cardboard_center", {"{0}"}}, {"complete_p_mask_saved_message", {"{0}"}}, {"day", {"{0}"}},
        {"dreammode_desc3", {"D-R-E-A-M"}}, {"elevator_items_amount", {"{0}"}}, {"elevator_on_use", {"{0}"}},
        {"left_school_time", {"{0}"}}, {"mask_look_message", {"{0}"}}, {"need_chapter_message", {"{0}"}},
        {"nun_exploded", {"{0}"}}, {"nun_start_pray", {"{0}"}}, {"shop_extra_day_desc", {"{0}"}},
        {"shop_mask_piece_desc", {"{0}"}}, {"skeleton_set_object", {"{0}"}},
        {"special_stone_success_message", {"{0}"}},
    };
    for (auto& [term, text] : english) {
        auto it = filled.find(term);
        EXPECT_EQ(Slots(text), it == filled.end() ? std::multiset<std::string>{} : it->second) << term << " = " << text;
    }
}

TEST_F(GameTablesTest, NoTextIsBlankPaddedOrMangled) {
    for (auto& [language, terms] : ShippedTables())
        for (auto& [term, text] : terms) {
            SCOPED_TRACE(language + ": " + term);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find_first_of("\t\n\r"), std::string::npos) << text;
            EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' ')) << "[" << text << "]";
            // Text saved in another encoding than UTF-8 reads back with replacement characters.
            EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
        }
}

TEST_F(GameTablesTest, ABoundLabelFollowsTheLanguage) {
    Text& label = *Make("HideButton")->AddComponent<Text>();
    BoundLabel hide(label, "hide");
    EXPECT_EQ(label.text, "Hide");
    ASSERT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(label.text, "Esconderse");
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    EXPECT_EQ(label.text, "Hide");
}
