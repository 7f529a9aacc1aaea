// The in-game interface drawn in a real window over the drawn test level: the controls after the new
// day's hand-over, the new-day panel, the extra-life window, the game-over screen and the escape with
// its reward. Each is checked for what must be on it. With CLOISTER_SHOT_DIR set, each is also saved
// as a PNG to look at.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "app/scenes/GameScenes.h"
#include "foundation/ProgressManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TouchableElement.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/PlexwynCollectingController.h"
#include "support/ScreenTest.h"

namespace {

constexpr int W = 1280, H = 720;

class GameInterfaceOnScreen : public ScreenTest {
protected:
    GameInterfaceOnScreen() : ScreenTest(W, H) {}
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        // The persistent managers the run reaches: the wallet, the shop's tables, the save queue and
        // the coin fly.
        GameObject* managers = Make("Managers");
        managers->AddComponent<VirtualCurrency>();
        managers->AddComponent<ShopManager>();
        managers->AddComponent<DataSyncController>();
        managers->AddComponent<PlexwynCollectingController>()->MakeTemplate();
        DontDestroyOnLoad(managers);
        GameScenes::SetGameLevel("player_test");
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(5);
        Step(2);
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        Advance(7.0f);  // the first day text, then the hand-over to the player
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/ingame-" + name + ".png", error);
        }
    }

    // Where the widget's own picture is drawn this frame, or nothing.
    std::optional<Rect> Drawn(const GameObject* widget) {
        const Image* face = widget ? widget->GetComponent<Image>() : nullptr;
        for (const UiDrawList::Quad& q : UiDrawList::Build(engine().scenes()).quads)
            if (face && q.image == face) return q.rect;
        return std::nullopt;
    }
    void ExpectDrawnOnScreen(const Ref<GameObject>& widget, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(widget);
        std::optional<Rect> r = Drawn(widget.get());
        ASSERT_TRUE(r.has_value()) << "not drawn";
        EXPECT_GE(r->x, 0);
        EXPECT_GE(r->y, 0);
        EXPECT_LE(r->xMax(), W);
        EXPECT_LE(r->yMax(), H);
    }
    // Pixels of the last frame inside a label's rectangle that pass `ink`.
    int Ink(const Text* label, const std::function<bool(const Color&)>& ink) {
        const Rect& r = label->gameObject()->GetComponent<RectTransform>()->screenRect();
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(H, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(W, static_cast<int>(r.xMax())); ++x)
                if (ink(screen().PixelAt(x, y))) ++n;
        return n;
    }
    static bool OffWhite(const Color& c) { return Luma(c) > 0.6f && c.b > 0.7f * c.r; }
    static bool Gold(const Color& c) { return c.r > 0.55f && c.g > 0.4f && c.b < 0.5f * c.r; }
    static bool Bright(const Color& c) { return Luma(c) > 0.45f; }
    const Text* ChildLabel(const Ref<GameObject>& panel, const char* child) {
        return panel->transform().Find(child)->gameObject()->GetComponent<Text>();
    }

    GameUIController* ui = nullptr;
};

TEST_F(GameInterfaceOnScreen, TheControlsShowOverTheLevelOnceTheDayHasBegun) {
    Keep("hud");
    EXPECT_FALSE(GameUIController::Shown(ui->newDayPanel));
    ExpectDrawnOnScreen(ui->joystickUI, "stick");
    ExpectDrawnOnScreen(ui->centerPoint, "crosshair");
    ExpectDrawnOnScreen(ui->pauseButton, "pause");
    ExpectDrawnOnScreen(ui->shopButton, "shop");
    ExpectDrawnOnScreen(ui->standupButton, "stand");
    EXPECT_TRUE(GameUIController::Shown(ui->hintsButtonParent));
    EXPECT_FLOAT_EQ(ui->UIgroup->alpha, 0.5f);  // the interface opacity's default
    // At full opacity the coin balance reads in gold.
    ui->UIgroup->alpha = 1.0f;
    Step(2);
    Keep("hud-opaque");
    EXPECT_GT(Ink(ui->coinsInGameLabel.get(), Gold), 20);
    // The stick is on the left third, clear of the buttons on the right.
    Rect stick = *Drawn(ui->joystickUI.get()), stand = *Drawn(ui->standupButton.get());
    EXPECT_LT(stick.xMax(), W / 3.0f);
    EXPECT_GT(stand.x, W * 2 / 3.0f);
    // With something to touch in front, the action button joins them, clear of the stand button.
    Transform& eye = SimpleSmoothMouseLook::instance->transform();
    GameObject* element = Make("element");
    element->transform().SetPosition(eye.position() + eye.forward() * 1.0f);
    element->AddComponent<BoxCollider>()->size = Vector3(0.3f, 0.3f, 0.3f);
    element->tag = "Touchable";
    element->AddComponent<TouchableElement>();
    Advance(0.5f);
    Keep("hud-action");
    ExpectDrawnOnScreen(ui->actionButton, "action");
    Rect action = *Drawn(ui->actionButton.get());
    EXPECT_EQ(action.Intersect(stand).width * action.Intersect(stand).height, 0.0f);
    // The level shows through: the middle of the screen is neither black nor covered.
    EXPECT_GT(Luma(Around({W / 2.0f + 60, H / 2.0f, 0}, 4)), 0.01f);
}

TEST_F(GameInterfaceOnScreen, ADeathBringsTheNewDayPanelWithItsDayText) {
    ui->OnResetGame();
    Advance(4.0f);
    Keep("new-day");
    EXPECT_EQ(ui->txt->text, "Day 2");
    EXPECT_GT(Ink(ui->txt.get(), OffWhite), 200);
    Color corner = screen().PixelAt(20, H - 20);
    EXPECT_LT(Luma(corner), 0.03f);  // black over everything
}

TEST_F(GameInterfaceOnScreen, DyingOnTheLastDayOpensTheExtraLifeWindowWithItsPrice) {
    ProgressManager::instance->day = ui->totalDaysAvailable;
    ui->OnResetGame();
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    ASSERT_TRUE(GameUIController::Shown(offer->window));
    EXPECT_EQ(offer->priceLabel->text, std::to_string(ShopManager::instance->ExtraLifePrice(VariablesGlobales::difficultyMode)));
    GameObject* panel = offer->window->transform().Find("Panel")->gameObject();
    // In each language: its words differ in length, and none may leave the panel.
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        Step(2);
        Keep("extra-life-" + language);
        EXPECT_GT(Ink(offer->priceLabel.get(), Gold), 20);
        for (const char* button : {"BuyButton", "ContinueButton"}) {
            SCOPED_TRACE(button);
            GameObject* b = panel->transform().Find(button)->gameObject();
            ASSERT_TRUE(Drawn(b).has_value());
            EXPECT_GT(Ink(b->transform().Find("label")->gameObject()->GetComponent<Text>(), OffWhite), 20);
        }
        for (const char* words : {"Title", "Text"}) {
            SCOPED_TRACE(words);
            Text* t = panel->transform().Find(words)->gameObject()->GetComponent<Text>();
            EXPECT_GT(Ink(t, Bright), 100);
            Vector2 size = t->PreferredSize(t->gameObject()->GetComponent<RectTransform>()->size().x);
            EXPECT_LE(size.y, t->gameObject()->GetComponent<RectTransform>()->size().y);
        }
    }
}

TEST_F(GameInterfaceOnScreen, GivingUpEndsOnTheGameOverScreenWithTheWayBack) {
    ProgressManager::instance->day = ui->totalDaysAvailable;
    ui->OnResetGame();
    Step();
    ExtraLifeWindowController::instance->ClickContinue();
    Advance(6.0f);
    Keep("game-over");
    ExpectDrawnOnScreen(ui->gameOverPanel, "game-over screen");
    const Text* title = ChildLabel(ui->gameOverPanel, "Title");
    EXPECT_GT(Ink(title, [](const Color& c) { return c.r > 0.5f && c.r > 2.5f * c.g; }), 200);
    GameObject* back = ui->gameOverPanel->transform().Find("menuButton")->gameObject();
    ASSERT_TRUE(Drawn(back).has_value());
    EXPECT_GT(Ink(back->transform().Find("label")->gameObject()->GetComponent<Text>(), OffWhite), 20);
}

TEST_F(GameInterfaceOnScreen, TheEscapeShowsItsRewardTheWayBackAndCoinsFlyingToTheCounter) {
    VariablesGlobales::escapeType = static_cast<int>(EscapeOption::MAINDOOR);
    ui->ShowGameCompletePanel();
    Advance(1.6f);
    Keep("escape");
    const int reward = ShopManager::instance->EscapeReward(VariablesGlobales::escapeType, VariablesGlobales::difficultyMode);
    EXPECT_GT(reward, 0);
    EXPECT_EQ(ui->rewardAmountLabel->text, std::to_string(reward));
    EXPECT_GT(Ink(ui->rewardAmountLabel.get(), Gold), 50);
    EXPECT_GT(Ink(ChildLabel(ui->gamecompletePanel, "Title"), OffWhite), 200);
    EXPECT_GT(Ink(ui->exitTxt->GetComponent<Text>(), OffWhite), 50);
    ASSERT_TRUE(Drawn(ui->gameComplete_menuButton.get()).has_value());
    int flying = 0;
    auto seen = [&] {
    for (auto& coin : PlexwynCollectingController::_instance->_itemList)
        if (coin && coin->_animationRunning && Drawn(coin->gameObject())) ++flying;
    };
    seen();
    EXPECT_GT(flying, 3);

    // Three seconds after the reward, the rate prompt comes up over the escape screen.
    Advance(3.0f);
    Keep("rate");
    ASSERT_TRUE(GameUIController::Shown(ui->rateWindow));
    EXPECT_GT(Ink(ui->completeGameText->gameObject()->GetComponent<Text>(), OffWhite), 50);
    GameObject* answers = ui->rateWindow->transform().Find("Panel/optionsButtons")->gameObject();
    for (const char* answer : {"RateButton", "LaterButton"}) ASSERT_TRUE(Drawn(answers->transform().Find(answer)->gameObject()).has_value()) << answer;
}

}  // namespace
