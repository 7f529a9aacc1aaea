// The play menu's own logic on its drawn screen, without the rest of the game: the name a run draws,
// the name card's street lines, the difficulty picker's fallbacks and the dream-mode gate.
#include "screens/MenuManager.h"

#include <gtest/gtest.h>

#include "foundation/VariablesGlobales.h"
#include "platform/device/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/DifficultyMenuManager.h"
#include "screens/PlayMenuScreen.h"
#include "screens/SetPlayerNameBehaviour.h"
#include "support/TestWorld.h"

namespace {
using V = VariablesGlobales;

// Builds the play menu in a test scene and calls its methods directly, then compares what they
// leave in the labels, the static VariablesGlobales fields and PlayerPrefs. Those globals are both
// input and output: a test sets the ones the screen reads, calls Build(), acts, and checks them
// again. The clock is fixed, so the dream-mode gate depends just on the seconds a test advances,
// while the name draw stays random and is repeated until the wanted outcome turns up.
class MenuManagerTest : public TestWorld {
protected:
    MenuManagerTest() { Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 21, 0, 0)); }
    // Called from the test bodies rather than from SetUp, so that a test can store state the menu
    // reads while it is being built, as the one with the unknown difficulty does. The picker is
    // null until this has run.
    void Build() {
        PlayerPrefs::SetInt("firstload", 1);
        menu = PlayMenuScreen::Build(scene());
        Step();
        picker = DifficultyMenuManager::instance;
    }
    // Draws until `done` holds (the draw is random: a creator's name one time in five).
    template <class F>
    void DrawUntil(F done) {
        // The cap keeps a condition that never holds from looping for ever. At one chance in five,
        // 200 misses in a row have a probability of 0.8^200, about 4e-20, so a failure means the
        // draw is broken and not unlucky.
        for (int i = 0; i < 200 && !done(); ++i) menu->SelectRandomName();
        // A fatal assertion returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(done());
    }
    std::vector<std::string> Streets() const {
        std::vector<std::string> out;
        for (const Ref<Text>& t : menu->streetTexts) out.push_back(t->text);
        return out;
    }
    MenuManager* menu = nullptr;
    DifficultyMenuManager* picker = nullptr;
};

TEST_F(MenuManagerTest, ACreatorsNameDrawnWithTheOwnNameOnLeavesTheLabelAndTheFlag) {
    Build();
    menu->youtuberNames = {"Creator"};
    V::ownName = true;
    V::randomYoutubeName = false;
    menu->nameTxt->text = "Before";
    // Waits on the stored name and not on randomYoutubeName, because that flag has to stay false
    // while the own name is on and so cannot tell that the draw happened.
    DrawUntil([] { return V::youtuberName == "Creator"; });
    EXPECT_EQ(menu->nameTxt->text, "Before");
    EXPECT_FALSE(V::randomYoutubeName);
    V::playerOwnName = "Ana";
    EXPECT_EQ(SetPlayerNameBehaviour::DisplayName(), "Ana");
}

TEST_F(MenuManagerTest, ACreatorsNameDrawnWithoutTheOwnNameShowsEverywhere) {
    Build();
    menu->youtuberNames = {"Creator"};
    V::ownName = false;
    DrawUntil([] { return V::randomYoutubeName; });
    EXPECT_EQ(menu->nameTxt->text, "Creator");
    EXPECT_EQ(SetPlayerNameBehaviour::DisplayName(), "Creator");
    menu->UpdateOwnName(true);
    // The preview puts two single quotes on each side of the name, not one double quote character.
    EXPECT_EQ(menu->namePreviewTxt->text, "''Creator''");
    // A fan's name next: the flag drops and the fan's name shows.
    menu->fansNames = "Iris";
    DrawUntil([] { return !V::randomYoutubeName; });
    EXPECT_EQ(menu->nameTxt->text, "Iris");
    EXPECT_EQ(V::randomName, "Iris");
    EXPECT_EQ(SetPlayerNameBehaviour::DisplayName(), "Iris");
}

TEST_F(MenuManagerTest, TheCardShowsUpToThreeStreetLines) {
    Build();
    struct Case {
        const char* data;
        std::vector<std::string> lines;
    };
    // The order matters: the first case fills the third line with "County", so the empty string
    // expected in the second shows that a shorter address clears what was left there. In the
    // third, the fourth part is dropped.
    const Case cases[] = {
        {"1 Road,Town,County", {"1 Road", "Town", "County"}},
        {"1 Road,Town", {"1 Road", "Town", ""}},
        {"1 Road,Town,County,Country", {"1 Road", "Town", "County"}},
    };
    V::currentLanguage = "English";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // The other language stands first, so taking the first entry instead of the matching one
        // would fail.
        menu->streetsByLanguages = {{"Spanish", "Calle 1,Pueblo,Provincia"}, {"English", c.data}};
        menu->SetStreet();
        EXPECT_EQ(Streets(), c.lines);
    }
    // A language without addresses leaves the lines as they are.
    V::currentLanguage = "Klingon";
    menu->SetStreet();
    // The lines left by the loop's last pass; a case added at the end of the table must be matched
    // here.
    EXPECT_EQ(Streets(), cases[2].lines);
}

TEST_F(MenuManagerTest, AStoredModeThatNoBoxHasSelectsNormal) {
    V::difficultyMode = 7;
    Build();
    ASSERT_NE(picker->selectedDifficulty, nullptr);
    EXPECT_EQ(picker->selectedDifficulty->id, 1);
    EXPECT_EQ(V::difficultyMode, 1);
    EXPECT_TRUE(picker->GetDifficulty(1)->item->state);
    EXPECT_TRUE(picker->GetDifficulty(1)->content->activeSelf());
}

TEST_F(MenuManagerTest, TappingTheChosenModeKeepsItAndStoresItAgain) {
    Build();
    picker->GetDifficulty(4)->item->OnSwitch();
    ASSERT_EQ(V::difficultyMode, 4);
    // With the key gone, the 4 read below can only have been written by the second tap; otherwise
    // the default of -1 would come back.
    PlayerPrefs::DeleteKey("diff");
    picker->GetDifficulty(4)->item->OnSwitch();
    EXPECT_EQ(V::difficultyMode, 4);
    // The box acts as one of a group: a second tap does not switch it off as a plain toggle would.
    EXPECT_TRUE(picker->GetDifficulty(4)->item->state);
    EXPECT_EQ(PlayerPrefs::GetInt("diff", -1), 4);
    // Only the chosen mode's panel shows.
    for (const auto& d : picker->difficulties) EXPECT_EQ(d.content->activeSelf(), d.id == 4) << d.id;
    EXPECT_EQ(V::currencyCoinsInSchool, picker->coinsByDifficulty[4].currency);
}

TEST_F(MenuManagerTest, TheDreamGateOpensOnlyAfterAFullDay) {
    Build();
    struct Case {
        const char* stored;  // null: no dream run yet
        double secondsSince;
        bool can;
    };
    const Case cases[] = {
        {nullptr, 0, true},
        {"not a date", 0, true},  // unreadable counts as absent
        {"now", 1, false},
        {"now", 24 * 3600.0, false},  // more than 24 hours are needed
        {"now", 24 * 3600.0 + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " " + std::to_string(c.secondsSince));
        // Each pass starts from the same moment, as Advance in the pass before has moved the
        // clock.
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 21, 0, 0));
        // "now" is replaced by the current fixed time before the clock advances, so secondsSince
        // is exactly the age of the stored run: 86400 s is still refused and 86401 s is let
        // through.
        if (!c.stored) PlayerPrefs::DeleteKey("dream_mode_lasttime");
        else PlayerPrefs::SetString("dream_mode_lasttime", std::string(c.stored) == "now" ? Clock::UtcNowIso8601() : c.stored);
        Clock::Advance(c.secondsSince);
        EXPECT_EQ(menu->CheckCanPlayDreamMode(), c.can);
    }
}

TEST_F(MenuManagerTest, TheTimeLeftReadsInWholeHoursMinutesAndSeconds) {
    // Fractions are cut, not rounded: 86399.6 stays at 59 seconds. A full day reads as 24 hours
    // without wrapping to zero, and a negative time is held at zero.
    const std::pair<double, const char*> cases[] = {
        {3 * 3600 + 7 * 60, "3h 7m 0s"}, {86399.6, "23h 59m 59s"}, {86400, "24h 0m 0s"}, {59.9, "0h 0m 59s"}, {-5, "0h 0m 0s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DifficultyMenuManager::FormatTimeLeft(seconds), text) << seconds;
}

}  // namespace
