// A whole run as a player goes through it, headless, clicked with the mouse through the input driver:
// from the main menu through the play menu, the difficulty, the name card and the skipped intro into
// the school; a pause with a change of the look and the interface's opacity; the shop over the level
// and a purchase with coins; a death on each day, the extra life declined, the game-over screen and
// the way back to the main menu. The settings changed on the way are read back at the next start.
#include <string>
#include <vector>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/input/InputEvent.h"
#include "platform/localization/Localization.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "progress/DataSyncController.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CardManager.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "screens/PauseController.h"
#include "screens/SettingsController.h"
#include "support/MenuClickTest.h"
#include "support/TempFolder.h"

namespace {
using V = VariablesGlobales;

class WholeRunTest : public MenuClickTest {
protected:
    WholeRunTest() {
        Localization::LoadFolder(Localization::DefaultFolder());
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 21, 0, 0));
        GameScenes::SetGameLevel("player_test");
    }
    ~WholeRunTest() override { GameScenes::SetGameLevel(""); }

    // A click at `fraction` of the way along a slider's track.
    void ClickAlong(GameObject* slider, float fraction) {
        Step();
        const Rect& r = slider->transform().Find("track")->gameObject()->GetComponent<RectTransform>()->screenRect();
        ClickAt({r.x + r.width * fraction, r.y + r.height / 2});
    }
    static GameObject* Under(const Ref<GameObject>& root, const std::string& path) {
        Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const Ref<GameObject>& widget) { return GameUIController::Shown(widget); }
    static int Queued(DataEventType type) {
        int n = 0;
        for (auto& e : DataSyncController::StoredQueue().events) n += e.type == type;
        return n;
    }
    // The child dies in the fire, as the fire meter does it, and the death is handed over.
    void DieInTheFire() {
        PlayerController* child = PlayersManager::instance->GetChild();
        ASSERT_FALSE(child->blocked) << "the child plays";
        child->DieByFireDelayed();
        EXPECT_TRUE(ragdoll()->ragdoll->activeSelf());
        Advance(PlayerRagDollBehaviour::DelayOf(PlayerRagDollBehaviour::DieType::FIRE) + 0.1f);
    }
    PlayerRagDollBehaviour* ragdoll() { return CameraMoveAnimation::instance->playerRagDoll.get(); }
    GameUIController* ui() { return GameUIController::instance; }
};

TEST_F(WholeRunTest, FromTheMainMenuThroughARunThatIsLostBackToTheMainMenu) {
    TempFolder folder;
    const std::string store = folder.File("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(store));
    OpenMenu();

    // The play menu: the first visit opens the name card; the player's own name, then the difficulty.
    Click("startButton");
    Advance(1.5f);
    ASSERT_EQ(loads.back(), 3);
    MenuManager* play = MenuManager::instance;
    GameObject* card = play->cardManager->cardWindow->transform().Find("Panel")->gameObject();
    ASSERT_TRUE(play->cardManager->cardWindow->activeSelf());
    Click("ownNameCheckBox", card);
    Click("inputOwnName", card);
    driver.TypeText("Ana");
    Step();
    Click("CloseCardButton", card);
    EXPECT_EQ(V::playerOwnName, "Ana");
    Click("HardBox");
    EXPECT_EQ(V::difficultyMode, 2);

    // The intro, skipped, leads into the school.
    Click("playButton");
    Advance(1.5f);
    ASSERT_EQ(loads.back(), 4);
    Advance(0.5f);
    Click("jumpButton");
    Advance(3.0f);
    ASSERT_EQ(loads, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_NE(ui(), nullptr);
    Advance(7.0f);  // the first day text, then the hand-over
    ASSERT_TRUE(Shown(ui()->pauseButton));
    ASSERT_FALSE(PlayersManager::instance->GetChild()->blocked);

    // The pause button stops the game; the panel's sliders drive the look and the interface.
    PauseController* pause = PauseController::instance;
    Click("pauseButton");
    ASSERT_TRUE(pause->paused);
    EXPECT_TRUE(pause->panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    GameObject* panel = Under(pause->panel, "Panel");
    ClickAlong(Under(pause->panel, "Panel/sensitivitySlider"), 0.75f);
    const float sensitivity = ui()->slider->value();
    EXPECT_GT(sensitivity, 14.0f);
    EXPECT_FLOAT_EQ(SimpleSmoothMouseLook::instance->sensivityValue, sensitivity);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sensivityFactor"), sensitivity);
    ClickAlong(Under(pause->panel, "Panel/opacitySlider"), 0.9f);
    const float opacity = ui()->opacitySlider->value();
    EXPECT_NEAR(opacity, 0.9f, 0.03f);
    EXPECT_FLOAT_EQ(ui()->UIgroup->alpha, opacity);
    EXPECT_FALSE(PlayerPrefs::HasKey("opacityFactor")) << "kept when play resumes";
    Click("ContinueButton", panel);
    EXPECT_FALSE(pause->paused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("opacityFactor"), opacity);

    // The shop over the level: it stops the game, takes the clicks, sells for coins and gives play back.
    ASSERT_TRUE(VirtualCurrency::instance->OnGetCurrencyFromServer(1000));
    ShopManager& shop = *ShopManager::instance;
    Click("shopButton");
    ASSERT_TRUE(shop.IsShopOpen());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(runtime().sound().listenerPaused());
    const int boxOfPots = 207, price = shop.GetShopItemDataByID(boxOfPots)->price;
    shop.OnShowItem(boxOfPots);
    Step(3);
    Click("Card/BuyButton", shop.GetShopItemDataByID(boxOfPots)->item->gameObject());
    EXPECT_TRUE(ShopManager::IsItemBought(boxOfPots));
    EXPECT_EQ(VirtualCurrency::instance->coins(), 1000 - price);
    EXPECT_EQ(ui()->coinsInGameLabel->text, std::to_string(1000 - price));
    Click("CloseButton", shop.window->transform().Find("Panel")->gameObject());
    EXPECT_FALSE(shop.IsShopOpen());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(runtime().sound().listenerPaused());

    // A death on each day; each new day gives the child back whole, with the camera on it.
    for (int day = 1; day < ui()->totalDaysAvailable; ++day) {
        SCOPED_TRACE(day);
        DieInTheFire();
        Advance(12.0f);  // the fade to black, the day text and the new day's hand-over
        EXPECT_EQ(ProgressManager::instance->day, day + 1);
        EXPECT_FALSE(ragdoll()->ragdoll->activeSelf());
        PlayerController* child = PlayersManager::instance->GetChild();
        EXPECT_EQ(SimpleSmoothMouseLook::instance->transform().parent(), &child->cam->transform());
        EXPECT_FALSE(child->blocked);
    }
    // On the last day the extra life is offered, and declined.
    DieInTheFire();
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    ASSERT_TRUE(Shown(offer->window));
    EXPECT_EQ(ragdoll()->deaths, 3);
    const int coins = VirtualCurrency::instance->coins();
    Click("ContinueButton", Under(offer->window, "Panel"));
    EXPECT_FALSE(Shown(offer->window));
    EXPECT_TRUE(ui()->gameOver);
    EXPECT_EQ(VirtualCurrency::instance->coins(), coins);
    Advance(6.0f);  // the game-over cut-scene
    ASSERT_TRUE(Shown(ui()->gameOverPanel));
    EXPECT_EQ(Queued(DataEventType::GAME_OVER), 1);
    Click("menuButton", ui()->gameOverPanel.get());
    Advance(1.5f);
    EXPECT_EQ(loads.back(), 2);
    EXPECT_NE(StartMenuManager::instance, nullptr);
    EXPECT_EQ(Time::timeScale(), 1);

    // The next start: the store read back from its file, the settings loaded as the game starts.
    PlayerPrefs::Save();
    ASSERT_TRUE(PlayerPrefs::Open(store));
    V::ResetToDefaults();
    SettingsController::instance->LoadSettings();
    EXPECT_EQ(V::difficultyMode, 2);
    EXPECT_TRUE(V::ownName);
    engine().scenes().LoadScene(5);
    Advance(1.5f);
    ASSERT_NE(ui(), nullptr);
    EXPECT_FLOAT_EQ(ui()->slider->value(), sensitivity);
    EXPECT_FLOAT_EQ(SimpleSmoothMouseLook::instance->sensivityValue, sensitivity);
    EXPECT_FLOAT_EQ(ui()->opacitySlider->value(), opacity);
    EXPECT_FLOAT_EQ(ui()->UIgroup->alpha, opacity);
    EXPECT_TRUE(ShopManager::IsItemBought(boxOfPots));
}

// On a computer the keys press the interface's buttons, but only where a touch could: not through the
// shop or the pause panel over them.
TEST_F(WholeRunTest, KeysPressOnlyTheButtonsATouchCouldReach) {
    OpenMenu();
    engine().scenes().LoadScene(5);
    Advance(8.0f);  // the first day text, then the hand-over
    ASSERT_NE(ui(), nullptr);
    PauseController* pause = PauseController::instance;
    ShopManager& shop = *ShopManager::instance;
    struct Case {
        const char* name;
        bool shopOpen, paused;
        KeyCode key;
        bool pausedAfter, shopOpenAfter;
    };
    const Case cases[] = {
        {"Esc in play pauses", false, false, KeyCode::Escape, true, false},
        {"Tab in play opens the shop", false, false, KeyCode::Tab, false, true},
        {"Esc under the shop", true, false, KeyCode::Escape, false, true},
        {"Tab under the pause panel", false, true, KeyCode::Tab, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shopOpen) shop.OpenShop();
        if (c.paused) pause->OnPaused();
        Step(2);
        Tap(c.key);
        EXPECT_EQ(pause->paused, c.pausedAfter);
        EXPECT_EQ(shop.IsShopOpen(), c.shopOpenAfter);
        if (shop.IsShopOpen()) shop.CloseShop();
        if (pause->paused) pause->OnContinue();
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

}  // namespace
