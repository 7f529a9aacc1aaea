// The play menu as a player meets it from the main menu, clicked with the mouse through the input
// driver: the way into the school, the settings kept for the next start, and the language switch.
#include <string>
#include <vector>

#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/device/Clock.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "screens/CardManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/CustomSlider.h"
#include "screens/DifficultyMenuManager.h"
#include "screens/GameUIController.h"
#include "screens/LanguageUIController.h"
#include "screens/MenuManager.h"
#include "screens/SettingsController.h"
#include "screens/StartCinematicManager.h"
#include "services/AdsManager.h"
#include "services/NotificationsManager.h"
#include "support/MenuClickTest.h"
#include "support/TempFolder.h"

namespace {
using V = VariablesGlobales;

// Drives the real menu scenes with simulated clicks, then checks three places where a choice
// lands: the widgets on screen, the globals in V and the stored PlayerPrefs. OpenPlayMenu goes
// through the main menu into scene 3 and keeps that scene's MenuManager in play. A test that loads
// scene 3 again must take MenuManager::instance anew before it uses play, as the pointer belongs
// to the scene it was read in.
class PlayMenuTest : public MenuClickTest {
protected:
    PlayMenuTest() {
        Localization::LoadFolder(Localization::DefaultFolder());
        // A fixed time lets a test compare a stored time stamp with Clock::UtcNowIso8601() for
        // exact equality.
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 21, 0, 0));
    }
    void OpenPlayMenu(bool firstVisit = false) {
        // Must be stored before the menu opens: with the key missing, the name card opens by
        // itself over the play menu. A first visit leaves the key unset on purpose.
        if (!firstVisit) PlayerPrefs::SetInt("firstload", 1);
        OpenMenu();
        Click("startButton");
        Advance(1.5f);
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void.
        ASSERT_EQ(loads.back(), 3);
        play = MenuManager::instance;
        ASSERT_NE(play, nullptr);
    }
    // Passed to Click along with the name of a widget that lies on the card.
    GameObject* Card() { return play->cardManager->cardWindow->transform().Find("Panel")->gameObject(); }
    // Serves difficulty boxes, quality boxes and language entries as well as plain check boxes.
    // The named widget must exist and carry the component, since the result is used without a null
    // check.
    static bool Selected(const std::string& box) { return Widget(box)->GetComponent<CustomCheckBoxBehaviour>()->state; }
    // The coins the catalogue pays for an escape route at a difficulty.
    static std::string Prize(EscapeOption route, int difficulty) {
        // Takes the first entry that fits both route and difficulty, so the tests follow the
        // catalogue when its amounts change.
        for (const RewardByEscape& r : ShopManager::instance->escapeRewards)
            if (r.type == route)
                for (const EscapeByDifficulty& e : r.mode)
                    if (static_cast<int>(e.difficulty) == difficulty) return std::to_string(e.currency);
        // Not a number, so a missing catalogue entry cannot pass for a prize label that shows an
        // amount.
        return "?";
    }

    MenuManager* play = nullptr;
};

TEST_F(PlayMenuTest, FromTheMainMenuThroughDifficultyNameAndIntroIntoTheSchool) {
    OpenPlayMenu(true);
    // The very first visit opens the name card by itself.
    ASSERT_TRUE(play->cardManager->cardWindow->activeSelf());
    // OpenPlayMenu(true) wrote nothing, so the 1 comes from the game itself during this visit.
    EXPECT_EQ(PlayerPrefs::GetInt("firstload"), 1);

    // Ticking the box swaps the name label for the input field.
    Click("ownNameCheckBox", Card());
    ASSERT_TRUE(play->inputOwnName->gameObject()->activeSelf());
    EXPECT_FALSE(play->nameTxt->gameObject()->activeSelf());
    // The field is clicked before typing so that the text has somewhere to go, and the Step after
    // it lets a frame take the text in before the card closes.
    Click("inputOwnName", Card());
    driver.TypeText("Ana");
    Step();
    Click("CloseCardButton", Card());
    EXPECT_FALSE(play->cardManager->cardWindow->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("ownname"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("own_name"), "Ana");
    EXPECT_EQ(play->namePreviewTxt->text, "''Ana''");
    EXPECT_EQ(V::playerOwnName, "Ana");

    Click("HardBox");
    EXPECT_EQ(V::difficultyMode, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("diff"), 2);
    EXPECT_TRUE(Selected("HardBox"));
    EXPECT_FALSE(Selected("NormalBox"));
    // The three labels must follow the difficulty just picked: each is compared with the
    // catalogue's amount for its route at difficulty 2.
    EXPECT_EQ(play->entranceExitPrize->text, Prize(EscapeOption::MAINDOOR, 2));
    EXPECT_EQ(play->carExitPrize->text, Prize(EscapeOption::PARKING, 2));
    EXPECT_EQ(play->epicPrize->text, Prize(EscapeOption::RESCUE, 2));

    Click("playButton");
    EXPECT_FALSE(play->playButton->activeSelf());
    Advance(1.5f);
    ASSERT_EQ(loads.back(), 4);
    ASSERT_NE(GameObject::FindObjectOfType<StartCinematicManager>(), nullptr);
    Advance(0.5f);
    Click("jumpButton");
    EXPECT_TRUE(GameObject::FindObjectOfType<StartCinematicManager>()->fadeImage->gameObject()->activeSelf());
    Advance(3.0f);
    // The whole history is compared, not just its end: 0, 1 and 2 lead to the main menu, 3 is the
    // play menu, 4 the intro and 5 the school. A scene loaded twice or out of order fails here.
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(GameUIController::instance, nullptr);
    EXPECT_EQ(V::difficultyMode, 2);
}

TEST_F(PlayMenuTest, SkipIntroAndDreamModeGoStraightIntoTheSchool) {
    struct Case {
        const char* name;
        const char* box;  // clicked before play
        int scene;
    };
    // Only the plain start passes through scene 4; the other two must reach scene 5 directly.
    const Case cases[] = {{"intro", nullptr, 4}, {"skip intro", "skipIntroCheckBox", 5}, {"dream", "DreamBox", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one running game. Without this reset, the box ticked in the second case
        // would still hold in the third, and dream mode could reach scene 5 for the wrong reason.
        V::skipIntro = false;
        PlayerPrefs::DeleteKey("skipintro");
        V::difficultyMode = 1;
        loads.clear();
        // The first round has no menu yet and comes in through the main menu; later rounds load
        // scene 3 directly and fetch the new MenuManager.
        if (menu) engine().scenes().LoadScene(3), Advance(1.0f), play = MenuManager::instance;
        else OpenPlayMenu();
        if (c.box) Click(c.box);
        Click("playButton");
        Advance(1.5f);
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back(), c.scene);
    }
}

// The play button does not spend the dream's daily gate: the run does, once the school has loaded and the
// first day hands the child over with the letters out. With the gate shut, the menu starts nothing.
TEST_F(PlayMenuTest, TheDreamGateIsSpentByTheRunThatStartsInTheSchoolNotByThePlayButton) {
    OpenPlayMenu();
    Click("DreamBox");
    Click("playButton");
    Advance(1.5f);
    ASSERT_EQ(loads.back(), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("dream_mode_lasttime")) << "the school is loading";
    ASSERT_NE(DreamModeManager::instance, nullptr);
    ASSERT_TRUE(DreamModeManager::IsOn());
    Advance(15.0f);
    ASSERT_EQ(DreamModeManager::instance->state, DreamModeManager::RunState::Running);
    // The stamp equals the current time exactly because the clock stands still, however many
    // frames have run.
    EXPECT_EQ(PlayerPrefs::GetString("dream_mode_lasttime"), Clock::UtcNowIso8601());

    // Back in the play menu within the day: dream mode cannot start.
    engine().scenes().LoadScene(3);
    Advance(1.0f);
    play = MenuManager::instance;
    Click("DreamBox");
    EXPECT_FALSE(play->playButton->activeSelf());
    loads.clear();
    // The button is hidden by now, so the handler is called directly: it must refuse by itself,
    // not merely be out of reach.
    play->OnClickStart();
    Advance(1.5f);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(play->starting);
}

TEST_F(PlayMenuTest, SettingsChangedThereAreStoredAndReadAtTheNextStart) {
    TempFolder folder;
    const std::string store = folder.File("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(store));
    // Written only after the store is opened, so that it goes into this file. OpenPlayMenu is not
    // used here because the settings window of the main menu comes first.
    PlayerPrefs::SetInt("firstload", 1);
    OpenMenu();
    Click("SettingsButton");
    // A press a quarter of the way along the music track.
    Step();
    GameObject* track = Widget("musicSlider")->transform().Find("track")->gameObject();
    const Rect& r = track->GetComponent<RectTransform>()->screenRect();
    // On a track 200 wide starting at x = 100, this presses at x = 150, halfway up its height.
    ClickAt({r.x + r.width * 0.25f, r.y + r.height / 2});
    // The value the slider really took is kept for the later comparisons, since the press is only
    // accurate to about 0.03.
    const float music = track->GetComponent<Slider>()->value();
    EXPECT_NEAR(music, 0.25f, 0.03f);
    Click("CloseButton", menu->settingsWindow->transform().Find("Panel")->gameObject());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume"), music);

    Click("startButton");
    Advance(1.5f);
    Click("bloodCheckbox");
    Click("tutorialCheckBox");
    Click("Quality2");
    Click("skipIntroCheckBox");
    EXPECT_FALSE(V::bloodEnabled);
    EXPECT_TRUE(V::skipIntro);

    // The next start: the store read back from its file, the settings loaded as the game starts.
    PlayerPrefs::Save();
    ASSERT_TRUE(PlayerPrefs::Open(store));
    // Wipes the values in memory, so whatever the checks below find must have come from the
    // reopened file.
    V::ResetToDefaults();
    SettingsController::instance->LoadSettings();
    EXPECT_FLOAT_EQ(V::musicVolume, music);
    EXPECT_FALSE(V::bloodEnabled);
    EXPECT_FALSE(V::tutorialEnabled);
    EXPECT_TRUE(V::skipIntro);
    EXPECT_EQ(V::qualityMode, 2);
    // Loading the globals is only half of it: the boxes of a newly built play menu must show them
    // too.
    engine().scenes().LoadScene(3);
    Advance(1.0f);
    EXPECT_FALSE(Selected("bloodCheckbox"));
    EXPECT_FALSE(Selected("tutorialCheckBox"));
    EXPECT_TRUE(Selected("skipIntroCheckBox"));
    EXPECT_TRUE(Selected("Quality2"));
    EXPECT_FALSE(Selected("Quality1"));
    engine().scenes().LoadScene(2);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(StartMenuManager::instance->musicSlider->value(), music);
}

TEST_F(PlayMenuTest, ALanguageSwitchReloadsTheMainMenuInTheOtherLanguage) {
    OpenMenu();
    Click("SettingsButton");
    Click("LanguageButton");
    ASSERT_TRUE(Widget("languageWindow")->activeSelf());
    EXPECT_TRUE(Selected("language_English"));
    EXPECT_FALSE(Selected("language_Spanish"));
    // Cleared so that the list afterwards shows just what the switch caused: one load of scene 2.
    loads.clear();
    Click("language_Spanish");
    Advance(1.5f);
    EXPECT_EQ(loads, (std::vector<int>{2}));
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "Spanish");
    EXPECT_EQ(V::currentLanguage, "Spanish");
    StartMenuManager* reloaded = StartMenuManager::instance;
    ASSERT_NE(reloaded, nullptr);
    // This local play is the button's label and hides the fixture's member of the same name.
    const Text* play = reloaded->startButton->transform().Find("label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(play->text, Localization::GetTranslation("menu_play"));
    // Guards the line above, which would also hold if both sides had stayed in English.
    EXPECT_NE(play->text, "Play");
    // The reloaded picker selects the language in force.
    ASSERT_NE(LanguageUIController::instance->selectedLanguage, nullptr);
    EXPECT_EQ(LanguageUIController::instance->selectedLanguage->language, "Spanish");

    // Tapping the language in force keeps it, and the menu reloads all the same.
    Click("SettingsButton");
    ASSERT_TRUE(reloaded->settingsWindow->activeSelf());
    Click("LanguageButton");
    ASSERT_TRUE(LanguageUIController::instance->window->activeSelf());
    loads.clear();
    Click("language_Spanish");
    Advance(1.5f);
    EXPECT_EQ(loads, (std::vector<int>{2}));
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    ASSERT_NE(LanguageUIController::instance->selectedLanguage, nullptr);
    EXPECT_EQ(LanguageUIController::instance->selectedLanguage->language, "Spanish");
}

TEST_F(PlayMenuTest, TheNameCardOpensByItselfOnTheFirstVisitOnly) {
    OpenPlayMenu(true);
    ASSERT_TRUE(play->cardManager->cardWindow->activeSelf());
    Click("CloseCardButton", Card());
    // The second visit relies on the mark left by the first; the test never writes the key itself.
    engine().scenes().LoadScene(3);
    Advance(1.0f);
    play = MenuManager::instance;
    EXPECT_FALSE(play->cardManager->cardWindow->activeSelf());
}

TEST_F(PlayMenuTest, AnEmptyOwnNameIsRefusedWhenTheCardCloses) {
    OpenPlayMenu();
    Click("NameCardButton");
    Click("ownNameCheckBox", Card());
    play->inputOwnName->SetText("");
    Click("CloseCardButton", Card());
    EXPECT_FALSE(play->ownNameCheckBox->state);
    EXPECT_FALSE(V::ownName);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("ownname", -1), 0);
    // The preview falls back to the name on the label, between the same doubled apostrophes.
    EXPECT_EQ(play->namePreviewTxt->text, "''" + play->nameTxt->text + "''");
    // Without this, an empty label would satisfy the comparison above with nothing but
    // apostrophes.
    EXPECT_FALSE(play->nameTxt->text.empty());
}

TEST_F(PlayMenuTest, AnOwnNameWithMarkupShowsAsTyped) {
    OpenPlayMenu();
    Click("NameCardButton");
    Click("ownNameCheckBox", Card());
    play->inputOwnName->SetText("<color=#FF0000>Ana");
    Click("CloseCardButton", Card());
    // The store keeps the raw text; only the preview gets the escaped form, so the tag shows as
    // letters instead of colouring the name.
    EXPECT_EQ(PlayerPrefs::GetString("own_name"), "<color=#FF0000>Ana");
    EXPECT_EQ(play->namePreviewTxt->text, "''" + Text::EscapeMarkup("<color=#FF0000>Ana") + "''");
}

TEST_F(PlayMenuTest, TheLowestQualitySwitchesTheIntroOffAndStoresIt) {
    OpenPlayMenu();
    // Makes sure the intro is on beforehand, or the checks below would prove nothing about the
    // quality box.
    ASSERT_FALSE(V::skipIntro);
    Click("Quality0");
    EXPECT_EQ(V::qualityMode, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("quality"), 0);
    EXPECT_TRUE(V::skipIntro);
    EXPECT_EQ(PlayerPrefs::GetInt("skipintro"), 1);
    EXPECT_TRUE(play->skipIntroCheckBox->state);
}

TEST_F(PlayMenuTest, TheAdvertBoxAsksForTheirRemovalAndTheOpenMenuFollowsThePurchase) {
    OpenPlayMenu();
    Click("GhostBox");
    // The notice is found by position, as the second child of difficulty 3's content, so
    // reordering those children breaks this lookup.
    GameObject* notice = DifficultyMenuManager::instance->GetDifficulty(3)->content->transform().GetChild(1)->gameObject();
    ASSERT_TRUE(notice->activeSelf());
    ASSERT_TRUE(play->adsCheckbox->state);
    // Ticked, the box offers the removal of adverts: the store is asked for it.
    auto purchasesAsked = [this] {
        // Counts over the whole log so far, one per matching line. An unchanged total after a
        // click therefore means that no new request was made.
        int n = 0;
        for (const std::string& line : logLines()) n += line.find("BuyProductID") != std::string::npos;
        return n;
    };
    Click("adsCheckbox");
    EXPECT_EQ(purchasesAsked(), 1);
    EXPECT_TRUE(play->adsCheckbox->state);  // unchanged until the purchase goes through
    // The store grants it: the open menu's box and the ghost notice follow at once.
    AdsManager::instance->OnPayRemoveAds();
    EXPECT_FALSE(play->adsCheckbox->state);
    EXPECT_FALSE(notice->activeSelf());
    // Tapped again once bought: nothing is asked.
    Click("adsCheckbox");
    EXPECT_EQ(purchasesAsked(), 1);
}

TEST_F(PlayMenuTest, TheBackKeyLeadsToTheMainMenu) {
    OpenPlayMenu();
    // The key is held for one frame before its release, so that the menu gets to see it down.
    driver.PressKey(KeyCode::Escape);
    Step();
    driver.ReleaseKey(KeyCode::Escape);
    Advance(1.0f);
    EXPECT_EQ(loads.back(), 2);
}

}  // namespace
