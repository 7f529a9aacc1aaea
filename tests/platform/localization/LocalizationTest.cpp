/*
 * Exercises table loading, lookup, placeholder filling and language switching, first with two tiny
 * tables written as JSON strings, then with a temporary folder and the game's own folder.
 * Localization is used through static calls, so each test loads what it needs before it looks
 * anything up; two of them also expect an empty language list after failed loads and so need to
 * start with nothing loaded. Errors are checked both in the returned string and in the log that
 * the test world captures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "NamedTerms.h"
#include "platform/localization/Localization.h"
#include "support/TestWorld.h"

namespace {

// "day" is in both tables but "blocked" is in English only, so a lookup of it in Spanish meets a
// missing term.
constexpr const char* kEnglish = R"({"language": "English", "terms": {"day": "Day {0}", "blocked": "It's blocked."}})";
constexpr const char* kSpanish = R"({"language": "Spanish", "terms": {"day": "Día {0}"}})";

class LocalizationTest : public TestWorld {
protected:
    // A failed ASSERT here leaves only this helper, not the calling test. The tests count on
    // English being current afterwards.
    void LoadBoth() {
        ASSERT_TRUE(Localization::LoadTable(kEnglish, "en.json"));
        ASSERT_TRUE(Localization::LoadTable(kSpanish, "es.json"));
    }
};

// Counts lines, not occurrences: the comparison adds 0 or 1, so a line that holds the fragment
// twice still counts once.
int LinesWith(const std::vector<std::string>& lines, const std::string& fragment) {
    int n = 0;
    for (auto& l : lines) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(LocalizationTest, TranslatesTermsInTheCurrentLanguage) {
    LoadBoth();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetTranslation("blocked"), "It's blocked.");
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"English", "Spanish"}));
    ASSERT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    // The second argument goes into the slot: "Día {0}" with "2" gives "Día 2".
    EXPECT_EQ(Localization::GetTranslation("day", "2"), "Día 2");
}

TEST_F(LocalizationTest, AMissingTermReadsAsItselfAndIsLoggedOnce) {
    LoadBoth();
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(Localization::GetTranslation("blocked"), "blocked");
    EXPECT_EQ(Localization::GetTranslation("blocked"), "blocked");
    EXPECT_FALSE(Localization::HasTranslation("blocked"));
    // One line for both GetTranslation calls and the HasTranslation query together; a log entry on
    // every lookup would make this count 2 or more.
    EXPECT_EQ(LinesWith(logLines(), "[Localization] no term \"blocked\" in Spanish"), 1);
}

TEST_F(LocalizationTest, ReplacesEveryPlaceholder) {
    // Only "{0}" is a slot. The last row also guards against a replacement that starts again from
    // the front each time, which would never finish when the value itself holds "{0}".
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    } cases[] = {
        {"Day {0}", "3", "Day 3"},
        {"{0} of {0}", "x", "x of x"},
        {"no slot", "x", "no slot"},
        {"{1} stays", "x", "{1} stays"},
        {"{0}", "{0}", "{0}"},  // the value is not searched again
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::ReplaceValue(c.text, c.value), c.expected) << c.text;
}

TEST_F(LocalizationTest, ChangingTheLanguageRaisesTheEventOnlyForARealChange) {
    LoadBoth();
    int raised = 0;
    // Subscribed after LoadBoth, so an event raised while loading would not be counted.
    Localization::languageChanged.Subscribe([&] { ++raised; });
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(raised, 0);
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(raised, 1);
    // An unknown language is refused with false, and the current one stays in place without an
    // event.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, AMalformedTableIsAnErrorNamingTheFile) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"language": "English", "terms": {)", "fr.json: not valid JSON"},
        {R"({"terms": {}})", "fr.json: \"language\" must be the language's name"},
        {R"({"language": "French", "terms": {"day": 3}})", "fr.json: the term \"day\" must have a text"},
        {R"({"language": "French", "terms": []})", "fr.json: \"terms\" must be an object of terms and their texts"},
        {R"({"language": "French", "term": {}})", "fr.json: unknown field \"term\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Localization::LoadTable(c.text, "fr.json", &error));
        // Only the start of the message is compared, so a message may go on with further detail
        // after the expected words.
        EXPECT_EQ(error.substr(0, std::string(c.expected).size()), c.expected);
        EXPECT_TRUE(Logged(std::string("[Localization] ") + c.expected));
    }
    // Three of the cases name French correctly and fail later, so this also shows that a rejected
    // table leaves no language behind.
    EXPECT_TRUE(Localization::GetAllLanguages().empty());
}

TEST_F(LocalizationTest, AFolderLoadsWholeOrNotAtAll) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("cloister_loc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // LoadFolder reads it.
    std::ofstream(folder / "en.json") << kEnglish;
    std::ofstream(folder / "es.json") << R"({"language": "Spanish", "terms": {"day": }})";
    std::string error;
    // The English file is valid, so a loader that kept the good tables would show up in the
    // language list below.
    EXPECT_FALSE(Localization::LoadFolder(folder.string(), &error));
    EXPECT_NE(error.find((folder / "es.json").string() + ": not valid JSON"), std::string::npos) << error;
    EXPECT_TRUE(Localization::GetAllLanguages().empty());

    // Opening the stream again truncates the file, so the good table replaces the broken one
    // entirely.
    std::ofstream(folder / "es.json") << kSpanish;
    EXPECT_TRUE(Localization::LoadFolder(folder.string(), &error)) << error;
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"English", "Spanish"}));
    std::filesystem::remove_all(folder);
}

// The game's English table holds every term the game names; a few of them, with their placeholder.
TEST_F(LocalizationTest, TheGamesEnglishTableLoads) {
    std::string error;
    ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder(), &error)) << error;
    EXPECT_TRUE(Localization::HasLanguage("English"));
    for (std::string_view term : kNamedTerms) EXPECT_TRUE(Localization::HasTranslation(term)) << term;
    EXPECT_EQ(Localization::GetTranslation("day", "2"), "Day 2");
    EXPECT_EQ(Localization::GetTranslation("hide"), "Hide");
}
