// The play menu, the name card, the intro, the settings and language windows and the pause panel drawn
// in a real window at the desktop's 16:9 and a wide phone's 20:9, in both languages: every button's face
// is drawn where the layout puts it with its label inside, and each screen shows what it must. With
// CLOISTER_SHOT_DIR set, each frame is also saved as a PNG to look at.
#include <cmath>

#include "app/scenes/GameScenes.h"
#include "platform/ui/Button.h"
#include "foundation/VariablesGlobales.h"
#include "platform/device/Clock.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "screens/CardManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/JoystickSlider.h"
#include "platform/ui/InputField.h"
#include "screens/DifficultyMenuManager.h"
#include "screens/LanguageUIController.h"
#include "screens/MenuManager.h"
#include "screens/PauseController.h"
#include "screens/StartMenuManager.h"
#include "support/MenuOnScreen.h"

namespace {
using V = VariablesGlobales;

const std::vector<std::string> kPlayMenuButtons = {"BackButton", "NameCardButton", "playButton"};
const std::vector<std::string> kDifficultyTabs = {"EasyBox/face", "NormalBox/face", "HardBox/face",
                                                  "GhostBox/face", "ExtremeBox/face", "DreamBox/face"};

template <int W, int H>
class ScreensShown : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen<W, H>::SetUp();
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 21, 0, 0));
        V::currentLanguage = "English";
    }
    ~ScreensShown() override { GameScenes::SetGameLevel(""); }
    void OpenPlayMenu(bool firstVisit = false) {
        if (!firstVisit) PlayerPrefs::SetInt("firstload", 1);
        // The shop's catalogue gives the prizes, as in a run started from the logo.
        this->Make("Shop")->template AddComponent<ShopManager>();
        this->Open(3);
        menu = MenuManager::instance;
        ASSERT_NE(menu, nullptr);
        picker = DifficultyMenuManager::instance;
    }
    void Choose(int mode) {
        picker->OnSwitchDifficulty(picker->GetDifficulty(mode)->item.get(), true);
        this->Step(2);
    }
    static const ::Rect& RectOf(const Component* c) {
        return c->gameObject()->template GetComponent<RectTransform>()->screenRect();
    }
    // Off-white ink inside the label's rectangle (its text is drawn).
    int InkOf(const Text* label) { return this->Count(RectOf(label), this->LabelInk); }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

    MenuManager* menu = nullptr;
    DifficultyMenuManager* picker = nullptr;
};
using OnDesktop = ScreensShown<1280, 720>;
using OnPhone = ScreensShown<2400, 1080>;

// The mode tabs and the menu's buttons, with NORMAL chosen: its prizes and coins are on the panel.
TEST_F(OnDesktop, ThePlayMenuWithNormalChosenShowsItsCoinsAndPrizes) {
    OpenPlayMenu();
    this->CheckEveryButton(kPlayMenuButtons, "play-normal");
    this->CheckButtons(kDifficultyTabs, false);
    ASSERT_TRUE(Shown(picker->prizesPanel));
    EXPECT_FALSE(Shown(picker->dreamModePrizesPanel));
    const auto& coins = picker->coinsByDifficulty[1];
    EXPECT_EQ(coins.currencyLabel->text, std::to_string(coins.currency * 5));
    for (const Text* prize : {menu->entranceExitPrize.get(), menu->carExitPrize.get(), menu->epicPrize.get()}) {
        EXPECT_NE(prize->text, "0");
        EXPECT_GT(this->Count(RectOf(prize), [](const Color& c) { return c.r > 0.6f && c.b < 0.45f * c.r; }), 30);
    }
    EXPECT_GT(this->Count(RectOf(coins.currencyLabel.get()),
                          [](const Color& c) { return c.r > 0.6f && c.b < 0.45f * c.r; }),
              30);
}
TEST_F(OnPhone, ThePlayMenuFitsAPhoneInBothLanguages) {
    OpenPlayMenu();
    this->CheckEveryButton(kPlayMenuButtons, "play-normal");
    this->CheckButtons(kDifficultyTabs, false);
}

TEST_F(OnDesktop, GhostModeShowsItsAdvertNoticeUnlessAdvertsWereRemoved) {
    OpenPlayMenu();
    Choose(3);
    this->Keep("play-ghost");
    const Text* notice = picker->GetDifficulty(3)->content->transform().GetChild(1)->gameObject()->template GetComponent<Text>();
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    // The notice is drawn in the warning red.
    EXPECT_GT(this->Count(RectOf(notice), [](const Color& c) { return c.r > 0.5f && c.g < 0.5f * c.r; }),
              30);
    V::SetRemoveAdsBought(true);
    picker->UpdateDifficulty();
    EXPECT_FALSE(notice->gameObject()->activeInHierarchy());
}

// In every language the ghost mode's texts are drawn inside their own rectangles, which keep clear of
// each other: the description, the advert notice under it and the coins' caption under that.
TEST_F(OnDesktop, TheGhostModeTextsKeepToTheirPlacesInEveryLanguage) {
    OpenPlayMenu();
    Choose(3);
    Transform& content = picker->GetDifficulty(3)->content->transform();
    const Text* words = content.Find("Text/Description")->gameObject()->template GetComponent<Text>();
    const Text* notice = content.Find("AdsNotice")->gameObject()->template GetComponent<Text>();
    const Text* coins = content.Find("Coins/caption")->gameObject()->template GetComponent<Text>();
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        this->Step(2);
        this->Keep("play-ghost-" + language);
        EXPECT_LE(RectOf(words).yMax(), RectOf(notice).y);
        EXPECT_LE(RectOf(notice).yMax(), RectOf(coins).y);
        const UiDrawList list = UiDrawList::Build(this->engine().scenes());
        for (const Text* label : {words, notice, coins}) {
            SCOPED_TRACE(label->gameObject()->name);
            const ::Rect& laid = RectOf(label);
            int glyphs = 0;
            for (const UiDrawList::Quad& q : list.quads) {
                if (q.text != label) continue;
                for (int i = q.firstGlyph; i < q.firstGlyph + q.glyphCount; ++i, ++glyphs) {
                    const ::Rect& g = list.glyphs[i].rect;
                    EXPECT_GE(g.y, laid.y - 1) << "a glyph above its label";
                    EXPECT_LE(g.yMax(), laid.yMax() + 1) << "a glyph below its label";
                }
            }
            EXPECT_GT(glyphs, 10);
        }
    }
}

TEST_F(OnDesktop, DreamModeLockedShowsItsCountdownAndHidesPlayAndTheRunOptions) {
    PlayerPrefs::SetString("dream_mode_lasttime", Clock::UtcNowIso8601());
    Clock::Advance(1);
    OpenPlayMenu();
    Choose(5);
    this->Keep("play-dream-locked");
    ASSERT_TRUE(Shown(picker->cantPlayDreamModeInfo));
    EXPECT_EQ(picker->timerLabel->text, "23h 59m 59s");
    EXPECT_GT(InkOf(picker->timerLabel.get()), 100);
    EXPECT_FALSE(Shown(menu->playButton));
    for (auto* box : {menu->tutorialCheckBox.get(), menu->bloodCheckbox.get(), menu->skipIntroCheckBox.get(),
                      menu->recordModeCheckBox.get()})
        EXPECT_FALSE(box->gameObject()->activeInHierarchy()) << box->gameObject()->name;
    EXPECT_TRUE(Shown(picker->dreamModePrizesPanel));
    EXPECT_FALSE(Shown(picker->prizesPanel));

    // A day later, within a frame: the countdown goes and the play button comes back.
    Clock::Advance(24 * 3600.0);
    this->Step();
    EXPECT_FALSE(Shown(picker->cantPlayDreamModeInfo));
    EXPECT_TRUE(Shown(picker->dreamAlertButton));
    EXPECT_TRUE(Shown(menu->playButton));
    this->Step();
    this->Keep("play-dream-ready");
    this->CheckButtons({"playButton"});
}

TEST_F(OnDesktop, AnOutdatedGameShowsTheRecordBoxDisabledWithItsNotice) {
    OpenPlayMenu();
    // A menu opened on its own has no server client: one that has heard of a newer version.
    auto* server = this->Make("Server")->template AddComponent<ServerManager>();
    server->serverVersion = "99.0.0";
    menu->OnGetVersion();
    this->Step(2);
    this->Keep("play-outdated");
    GameObject* notice = menu->recordModeCheckBox->transform().GetChild(3)->gameObject();
    ASSERT_TRUE(notice->activeInHierarchy());
    EXPECT_GT(this->Count(notice->template GetComponent<RectTransform>()->screenRect(),
                          [](const Color& c) { return c.r > 0.5f && c.g < 0.5f * c.r; }),
              30);
    EXPECT_FALSE(menu->recordModeCheckBox->gameObject()->template GetComponent<Button>()->interactable);
    EXPECT_FALSE(menu->recordModeCheckBox->state);
}

TEST_F(OnPhone, TheNameCardOnTheFirstVisitShowsThreeStreetLinesAndTheOwnNameInput) {
    OpenPlayMenu(true);
    ASSERT_TRUE(Shown(menu->cardManager->cardWindow));
    // The player ticks the own-name box and types a name.
    menu->ownNameCheckBox->OnSwitch();
    menu->inputOwnName->SetText("Ana");
    this->Step(70);  // the names are written a moment after the start
    this->CheckEveryButton({"cardWindow/Panel/CloseCardButton"}, "card");
    ASSERT_TRUE(Shown(menu->inputOwnName->gameObject()));
    EXPECT_FALSE(Shown(menu->nameTxt->gameObject()));
    ASSERT_EQ(menu->streetTexts.size(), 3u);
    for (const Ref<Text>& line : menu->streetTexts) {
        EXPECT_FALSE(line->text.empty());
        EXPECT_GT(InkOf(line.get()), 100) << line->text;
    }
    EXPECT_GT(InkOf(menu->inputOwnName->textComponent.get()), 50);  // "Ana"
}

TEST_F(OnDesktop, TheIntroShowsTheNightSchoolAndItsSkipButton) {
    this->Open(4, 30);
    this->Keep("intro");
    this->CheckButtons({"jumpButton"});
    this->Step(600);  // ten seconds in: the taxi has gone, the school's door ahead
    this->Keep("intro-door");
}

TEST_F(OnPhone, TheSettingsWindowShowsItsSlidersAdvertBoxAndButtons) {
    this->Open(2);
    StartMenuManager::instance->ShowWindow();
    this->Step(2);
    this->CheckEveryButton({"LanguageButton", "settingsWindow/Panel/CreditsButton", "settingsWindow/Panel/CloseButton"},
                           "settings");
    for (const char* track : {"musicSlider/track", "soundSlider/track"}) {
        SCOPED_TRACE(track);
        const Rect& r = this->Widget(std::string("settingsWindow/Panel/") + track)->template GetComponent<RectTransform>()->screenRect();
        // The fill runs to the middle (0.5 at a first start): dim red left of it, grey track right of it.
        Color left = this->Around({r.x + r.width * 0.25f, static_cast<float>(1080) - (r.y + r.height / 2), 0}, 1);
        Color right = this->Around({r.x + r.width * 0.85f, static_cast<float>(1080) - (r.y + r.height / 2), 0}, 1);
        EXPECT_GT(left.r, left.g * 1.6f);
        EXPECT_LT(std::fabs(right.r - right.g), 0.05f);
    }
    // Adverts are on at a first start: the box is ticked and says so.
    CustomCheckBoxBehaviour* ads = StartMenuManager::instance->adsCheckbox.get();
    EXPECT_TRUE(ads->state);
    const Text* on = ads->transform().Find("settings_ads_enabled")->gameObject()->template GetComponent<Text>();
    EXPECT_TRUE(on->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ads->transform().Find("settings_ads_disabled")->gameObject()->activeSelf());
    EXPECT_GT(this->Count(RectOf(on), [](const Color& c) { return Luma(c) > 0.4f; }), 40);
}

TEST_F(OnDesktop, TheLanguageWindowShowsEachLanguageWithTheCurrentOneSelected) {
    this->Open(2);
    LanguageUIController::instance->ShowWindow();
    this->Step(2);
    for (const auto& item : LanguageUIController::instance->languages) {
        SCOPED_TRACE(item.language);
        const bool current = item.language == Localization::CurrentLanguage();
        EXPECT_EQ(item.item->state, current);
        const RectTransform* face = item.item->graphic->template GetComponent<RectTransform>();
        EXPECT_EQ(face->anchoredPosition.y, current ? -1.0f : 2.0f);
        EXPECT_GT(InkOf(item.item->text.get()), 100);
    }
    this->CheckEveryButton({"languageWindow/Panel/CloseButton"}, "languages");
}

TEST_F(OnDesktop, ThePausePanelOverTheSchoolAndItsQuestion) {
    GameScenes::SetGameLevel("player_test");
    this->Open(5, 10);
    PauseController* pause = PauseController::instance;
    ASSERT_NE(pause, nullptr);
    pause->OnPaused();
    this->Step(2);
    this->CheckEveryButton({"pausePanel/Panel/ContinueButton", "pausePanel/Panel/MenuButton"}, "pause");
    EXPECT_EQ(pause->playerIdText->text, "-");
    EXPECT_GT(InkOf(pause->playerIdText.get()), 3);  // a dash
    for (const char* slider : {"musicSlider", "soundSlider", "joystickSlider", "sensitivitySlider", "opacitySlider"}) {
        SCOPED_TRACE(slider);
        const Rect& r = this->Widget(std::string("pausePanel/Panel/") + slider + "/track")
                            ->template GetComponent<RectTransform>()->screenRect();
        EXPECT_GT(this->Count(r, [](const Color& c) { return Luma(c) > 0.12f; }), 40);  // the track is drawn
        const Rect& caption = this->Widget(std::string("pausePanel/Panel/") + slider + "/caption")
                                  ->template GetComponent<RectTransform>()->screenRect();
        EXPECT_GT(this->Count(caption, [](const Color& c) { return Luma(c) > 0.45f; }), 40);  // and named
    }
    pause->BackToMenu();
    this->Step(2);
    this->CheckEveryButton({"closeQuestionWindow/Panel/YesButton", "closeQuestionWindow/Panel/NoButton"},
                           "pause-question");
}

}  // namespace
