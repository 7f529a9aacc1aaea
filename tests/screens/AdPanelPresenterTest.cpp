// The drawn advert panel: pressed through the event system as a player would, headless, and once in
// a real window to see that it covers the screen with its countdown drawn. With CLOISTER_SHOT_DIR
// set, the windowed frame is saved as a PNG to look at.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/AdPanelPresenter.h"
#include "support/ScreenTest.h"
#include "support/TestWorld.h"

namespace {

// Moves the panel's countdown on with the engine's real step, as the advert service does.
struct PanelTicker : EngineSystem {
    // Keeps only a reference, so the presenter has to outlive the ticker; both fixtures declare
    // the presenter first for that reason.
    explicit PanelTicker(AdPresenter& p) : presenter(p) {}
    // Takes the unscaled step, so a changed time scale neither holds nor hurries the countdown.
    void OnFrameBegin(float unscaledDt) override { presenter.Tick(unscaledDt); }
    AdPresenter& presenter;
};

// What the panel reported.
struct Reports {
    int shown = 0, clicks = 0;
    // One entry for each close, true when it counted as watched. Comparing the whole vector checks
    // the number of closes and their outcome together.
    std::vector<bool> closed;
    AdPresenter::Sink Sink() {
        // The callbacks capture `this`, so a Reports must stay in place while a panel can still
        // report to it. Assigning `{}` to it clears the counts but keeps the address valid.
        return {[this] { ++shown; }, [this] { ++clicks; }, [this](bool watched) { closed.push_back(watched); }};
    }
};

// The default of 5 seconds is what the tests rely on when they expect the label to read "5".
AdPresenter::Panel PanelOf(AdPresenter::AdKind kind, float seconds = 5) {
    AdPresenter::Panel p;
    p.kind = kind;
    p.countdownSeconds = seconds;
    return p;
}

// Reads the laid-out rectangle, so a frame must have run since the object was made. A 1280 by 720
// rectangle at the origin gives {640, 360}.
Vector2 Centre(GameObject* go) {
    const Rect& r = go->GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

class AdPanelTest : public TestWorld {
protected:
    // The members are already built when this body runs, so the engine gets a pointer to a
    // finished ticker.
    AdPanelTest() { engine().AddSystem(&ticker); }
    // Runs before the members are destroyed, while the base's engine still exists; without it the
    // engine would keep a pointer to a dead ticker.
    ~AdPanelTest() override { engine().RemoveSystem(&ticker); }

    // A failed ASSERT here leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    void Show(AdPresenter::AdKind kind, float seconds = 5) {
        ASSERT_TRUE(presenter.Present(PanelOf(kind, seconds), reports.Sink()));
        Step();  // laid out
    }
    // Press and release each get a frame of their own, so the event system sees the button go down
    // before it comes up.
    void ClickAt(Vector2 at) {
        driver.PressMouse(MouseButton::Left, at);
        Step();
        driver.ReleaseMouse(MouseButton::Left, at);
        Step();
    }
    // Goes through the pointer instead of calling the button, so a disabled or covered button
    // ignores it as it would for a player.
    void PressClose() { ClickAt(Centre(presenter.closeButton()->gameObject())); }

    AdPanelPresenter presenter{engine().scenes()};
    PanelTicker ticker{presenter};
    InputDriver driver{runtime().input()};
    Reports reports;
};

// Presses the close button at about 0, 2 and 5 seconds of a 5 second countdown; only the last
// press may close the panel.
TEST_F(AdPanelTest, AnInterstitialCanOnlyBeClosedOnceItsCountdownHasEnded) {
    Show(AdPresenter::AdKind::Interstitial);
    EXPECT_EQ(reports.shown, 1);
    EXPECT_EQ(presenter.countdownLabel()->text, "5");
    EXPECT_FALSE(presenter.closeButton()->IsInteractable());

    PressClose();
    ASSERT_TRUE(presenter.IsShowing()) << "closed before its countdown ended";
    Advance(2.0f);
    EXPECT_EQ(presenter.countdownLabel()->text, "3");
    PressClose();
    ASSERT_TRUE(presenter.IsShowing()) << "closed before its countdown ended";
    EXPECT_TRUE(reports.closed.empty());

    // With the 2 seconds already passed this makes the full 5. The panel must not close by itself
    // at that point.
    Advance(3.0f);
    EXPECT_TRUE(presenter.IsShowing()) << "the panel waits for the player once the countdown has ended";
    EXPECT_TRUE(presenter.closeButton()->IsInteractable());
    EXPECT_FALSE(presenter.countdownLabel()->gameObject()->activeSelf());
    PressClose();
    EXPECT_FALSE(presenter.IsShowing());
    // A single entry also shows that the two early presses reported nothing.
    EXPECT_EQ(reports.closed, std::vector<bool>{true});
}

// Unlike the interstitial, this kind can be closed from the start, and the countdown only decides
// the outcome: 14 of 15 seconds gives false, 15.5 gives true.
TEST_F(AdPanelTest, ARewardedVideoCountsAsWatchedOnlyWhenClosedAfterItsCountdown) {
    struct Case {
        const char* name;
        float waited;
        bool watched;
    };
    for (const Case& c : {Case{"closed at once", 0, false}, Case{"closed a second early", 14, false},
                          Case{"closed after the end", 15.5f, true}}) {
        SCOPED_TRACE(c.name);
        // The same presenter and reports serve all three cases; without the reset the second case
        // would find two entries in `closed`.
        reports = {};
        Show(AdPresenter::AdKind::RewardedVideo, 15);
        EXPECT_TRUE(presenter.closeButton()->IsInteractable());
        if (c.waited > 0) Advance(c.waited);
        PressClose();
        EXPECT_FALSE(presenter.IsShowing());
        EXPECT_EQ(reports.closed, std::vector<bool>{c.watched});
        Step();  // the closed panel goes at the end of its frame
    }
}

TEST_F(AdPanelTest, PressingTheCardReportsAClickAndKeepsThePanelUp) {
    Show(AdPresenter::AdKind::Interstitial);
    // A press on the card must count as a click only: the panel stays and no close is reported.
    ClickAt(Centre(presenter.advertCard()->gameObject()));
    EXPECT_EQ(reports.clicks, 1);
    EXPECT_TRUE(presenter.IsShowing());
    EXPECT_TRUE(reports.closed.empty());
}

TEST_F(AdPanelTest, ThePanelTakesThePressesMeantForTheScreenUnderItAndGoesFullyAfterClosing) {
    // The scene has its own event system here, so the menu button can be pressed before the panel
    // exists, and the end of the test can check that this one is still current.
    scene().CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* menu = Make("MenuCanvas");
    menu->AddComponent<Canvas>()->sortingOrder = 10;
    // The button fills the whole 1280 by 720 screen, so any press the panel lets through lands on
    // it.
    RectTransform* rt = UiBuild::Place(scene(), menu, "PlayButton", {0.5f, 0.5f}, {}, {1280, 720});
    rt->gameObject()->AddComponent<Image>();
    int presses = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++presses; });
    Step();
    const Vector2 corner = {20, 700};  // on the button, off the card and the close button
    ClickAt(corner);
    // Proves that the corner reaches the button while nothing covers it; otherwise the unchanged
    // count below would mean nothing.
    ASSERT_EQ(presses, 1);

    Show(AdPresenter::AdKind::Interstitial, 1);
    EXPECT_EQ(GameObject::Find(AdPanelPresenter::kCanvasName), presenter.canvas());
    ClickAt(corner);
    ClickAt(Centre(presenter.advertCard()->gameObject()));
    // Still 1 after one press beside the card and one on it, so both the backdrop and the card
    // hold presses back.
    EXPECT_EQ(presses, 1) << "the panel let a press through";

    Advance(1.0f);
    PressClose();
    Step();
    EXPECT_EQ(GameObject::Find(AdPanelPresenter::kCanvasName), nullptr);
    EXPECT_EQ(presenter.canvas(), nullptr);
    EXPECT_EQ(EventSystem::current(), GameObject::Find("EventSystem")->GetComponent<EventSystem>());
    ClickAt(corner);
    // The count goes from 1 to 2: with the panel gone, nothing invisible is left over the menu.
    EXPECT_EQ(presses, 2);
}

TEST_F(AdPanelTest, ThePanelStaysUpAcrossASceneLoadAndBringsItsOwnEventSystemWhenThereIsNone) {
    // A precondition: only with no event system beforehand can the one found after Show be put
    // down to the panel.
    ASSERT_EQ(EventSystem::current(), nullptr);
    Show(AdPresenter::AdKind::Interstitial, 1);
    EXPECT_NE(EventSystem::current(), nullptr);
    // The next scene is built empty, so a canvas found after the load must have survived it.
    engine().scenes().Register(50, "Next", [](Scene&) {});
    engine().scenes().LoadScene("Next");
    Step(2);
    ASSERT_NE(presenter.canvas(), nullptr);
    Advance(1.0f);
    PressClose();
    // The close came from a pointer press, so the panel's event system still works after the load
    // as well.
    EXPECT_EQ(reports.closed, std::vector<bool>{true});
}

// Present must return false and leave the second sink uncalled, while the first panel stays as it
// was.
TEST_F(AdPanelTest, ASecondAdvertIsRefusedWhileOneIsUp) {
    Show(AdPresenter::AdKind::Interstitial);
    Reports second;
    EXPECT_FALSE(presenter.Present(PanelOf(AdPresenter::AdKind::RewardedVideo), second.Sink()));
    EXPECT_EQ(second.shown, 0);
    EXPECT_EQ(presenter.countdownLabel()->text, "5");
}

// The same presenter and ticker in a real window. There is no input driver here, so panels are
// closed through the button's own Click.
class AdPanelOnScreen : public ScreenTest {
protected:
    AdPanelOnScreen() : ScreenTest(1280, 720) { engine().AddSystem(&ticker); }
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        // The language is set through static calls and outlives a test, and the language test
        // below changes it, so each test starts again from English.
        Localization::SetCurrentLanguage("English");
    }
    ~AdPanelOnScreen() override { engine().RemoveSystem(&ticker); }
    AdPanelPresenter presenter{engine().scenes()};
    PanelTicker ticker{presenter};
    Reports reports;
};

TEST_F(AdPanelOnScreen, ThePanelIsDrawnOverTheScreenWithItsCountdownGlyphs) {
    GameObject* menu = Make("MenuCanvas");
    // A high order for a menu, so the check on the last quad shows that the panel sorts even above
    // this.
    menu->AddComponent<Canvas>()->sortingOrder = 1000;
    RectTransform* rt = UiBuild::Place(scene(), menu, "Bright", {0.5f, 0.5f}, {}, {1280, 720});
    rt->gameObject()->AddComponent<Image>()->color = Color::white();
    ASSERT_TRUE(presenter.Present(PanelOf(AdPresenter::AdKind::Interstitial), reports.Sink()));
    Step(2);
    if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
        std::string error;
        screen().SaveScreenshot(std::string(dir) + "/advert-panel-1280x720.png", error);
    }

    // The white canvas under it shows only darkly through the backdrop.
    EXPECT_LT(Luma(Around({30, 30, 0}, 3)), 0.15f);

    const UiDrawList list = UiDrawList::Build(engine().scenes());
    ASSERT_FALSE(list.quads.empty());
    EXPECT_EQ(list.quads.back().sortingOrder, AdPanelPresenter::kSortingOrder);
    const Text* label = presenter.countdownLabel();
    const UiDrawList::Quad* countdown = nullptr;
    // Quads are matched by the Text they were made from, which finds the countdown whatever its
    // wording or place in the list.
    for (const UiDrawList::Quad& q : list.quads)
        if (q.text == label) countdown = &q;
    ASSERT_NE(countdown, nullptr) << "the countdown is not drawn";
    ASSERT_EQ(countdown->glyphCount, 1);  // "5"
    // Glyphs of all quads share one array, and a quad points to its first. The pixel check below
    // turns y over: a glyph centred at y 100 is sampled at 620.
    const UiDrawList::Glyph& g = list.glyphs[countdown->firstGlyph];
    const Rect& laid = label->gameObject()->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(laid.Contains({g.rect.x + g.rect.width / 2, g.rect.y + g.rect.height / 2}));
    // Its off-white ink is on the screen where the glyph lies.
    EXPECT_GT(Luma(Around({g.rect.x + g.rect.width / 2, 720 - (g.rect.y + g.rect.height / 2), 0}, 1)), 0.3f);
}

// Every word on the card is in the language chosen, whichever kind of advert it is.
TEST_F(AdPanelOnScreen, TheCardSpeaksTheChosenLanguage) {
    // Holds the tags of both kinds of advert, so one list serves both passes of the loop.
    const std::vector<std::string> english = {"Advert", "Video", "She hears every step. Get out before she sees you.",
                                              "Play now", "Close"};
    for (AdPresenter::AdKind kind : {AdPresenter::AdKind::Interstitial, AdPresenter::AdKind::RewardedVideo}) {
        for (const std::string& language : Localization::GetAllLanguages()) {
            SCOPED_TRACE(language);
            Localization::SetCurrentLanguage(language);
            ASSERT_TRUE(presenter.Present(PanelOf(kind), reports.Sink()));
            Step(2);
            if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
                std::string error;
                screen().SaveScreenshot(std::string(dir) + "/advert-card-" + language + ".png", error);
            }
            int words = 0;
            for (Text* t : presenter.canvas()->GetComponentsInChildren<Text>()) {
                // The countdown's digits and the title are not translated, so they would fail the
                // comparison in every other language.
                if (t == presenter.countdownLabel() || t->text == "Cloister") continue;
                ++words;
                EXPECT_FALSE(t->text.empty()) << t->gameObject()->name;
                const bool inEnglish = std::find(english.begin(), english.end(), t->text) != english.end();
                // Works both ways: in English each word must be in the list, and in another
                // language a word left in English fails.
                EXPECT_EQ(inEnglish, language == "English") << t->gameObject()->name << ": " << t->text;
            }
            // Guards the loop above, which would pass without checking anything if the labels were
            // missing.
            EXPECT_EQ(words, 4);  // the tag, the line, the call and the close button
            // Half a second more than the 5 second countdown, since an interstitial's close button
            // does not work before the end. Steps of 0.25 make 22 frames.
            Advance(5.5f, 0.25f);  // the countdown, with few frames drawn
            presenter.closeButton()->Click();
            Step();
            // The canvas must be gone before the next pass, because Present refuses a second
            // advert while one is up.
            ASSERT_EQ(presenter.canvas(), nullptr);
        }
    }
}

}  // namespace
