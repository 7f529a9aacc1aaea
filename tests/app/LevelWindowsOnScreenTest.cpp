// The windows that open over the school, drawn in a real window on a run started at the logo: the
// pause panel opened by the interface's pause button and the shop opened by its shop button, each
// checked for what must be on it and for the level still showing, dimmed, around it. With
// CLOISTER_SHOT_DIR set, each is also saved as a PNG to look at.
#include <string>

#include "platform/audio/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/GameUIController.h"
#include "screens/PauseController.h"
#include "support/MenuOnScreen.h"

namespace {

constexpr int W = 1280, H = 720;

class LevelWindowsOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        PlayerPrefs::SetFloat("sensivityFactor", 15.0f);
        GameScenes::SetGameLevel("player_test");
        Open(0);
        Advance(3.0f);
        ASSERT_NE(ShopManager::instance, nullptr);
        Open(5);
        Advance(7.0f);  // the first day text, then the hand-over
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(GameUIController::Shown(ui->pauseButton));
    }
    void TearDown() override { GameScenes::SetGameLevel(""); }
    static Rect At(const std::string& path) { return Widget(path)->GetComponent<RectTransform>()->screenRect(); }
    void Press(GameObject* button) {
        const Rect& r = button->GetComponent<RectTransform>()->screenRect();
        Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        driver.PressMouse(MouseButton::Left, at);
        Step();
        driver.ReleaseMouse(MouseButton::Left, at);
        Step(2);
    }
    // The level shows through the window's dimming: the middle band left of the window is not black.
    void ExpectLevelAround(const Rect& window) {
        const Rect left(0, H * 0.3f, window.x, H * 0.4f);
        EXPECT_GT(Count(left, [](const Color& c) { return Luma(c) > 0.01f; }), 200) << "the level is not seen";
        EXPECT_EQ(Count(left, [](const Color& c) { return Luma(c) > 0.5f; }), 0) << "the level is not dimmed";
    }

    GameUIController* ui = nullptr;
    InputDriver driver{runtime().input()};
};

TEST_F(LevelWindowsOnScreen, ThePauseButtonOpensThePanelOverTheSchoolWithTheInterfacesSliders) {
    Press(ui->pauseButton.get());
    PauseController* pause = PauseController::instance;
    ASSERT_TRUE(pause->paused);
    Keep("pause-over-level");
    CheckButtons({"pausePanel/Panel/ContinueButton", "pausePanel/Panel/MenuButton"});
    EXPECT_GT(Count(At("pausePanel/Panel/Title"), LabelInk), 100);
    // The look's sliders are the interface's, at the stored sensitivity and the default opacity.
    EXPECT_EQ(ui->slider.get(), Widget("pausePanel/Panel/sensitivitySlider/track")->GetComponent<Slider>());
    EXPECT_FLOAT_EQ(ui->slider->value(), 15.0f);
    EXPECT_FLOAT_EQ(ui->opacitySlider->value(), 0.5f);
    for (const char* slider : {"sensitivitySlider", "opacitySlider"}) {
        SCOPED_TRACE(slider);
        const Rect track = At(std::string("pausePanel/Panel/") + slider + "/track");
        EXPECT_GT(Count(track, [](const Color& c) { return Luma(c) > 0.12f; }), 40);
    }
    ExpectLevelAround(At("pausePanel/Panel"));
}

TEST_F(LevelWindowsOnScreen, TheShopButtonOpensTheShopOverTheSchoolWithItsCoinsAndPages) {
    ASSERT_TRUE(VirtualCurrency::instance->OnGetCurrencyFromServer(1234));
    Press(ui->shopButton.get());
    ShopManager& shop = *ShopManager::instance;
    ASSERT_TRUE(shop.IsShopOpen());
    EXPECT_EQ(Time::timeScale(), 0);
    Keep("shop-over-level");
    CheckButtons({"ShopWindow/Panel/CloseButton"});
    EXPECT_EQ(shop.coinsLabel->text, "1234");
    EXPECT_GT(Count(At("ShopWindow/Panel/Coins"), [](const Color& c) { return c.r > 0.55f && c.g > 0.4f && c.b < 0.5f * c.r; }), 40)
        << "the coins in gold";
    EXPECT_GT(Count(At("ShopWindow/Panel/Title"), LabelInk), 100);
    // The open page's cards are drawn inside the window; the interface's buttons are under it.
    const Rect window = At("ShopWindow/Panel");
    const Rect& page = shop.selectedShopSection->content->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(window.Contains({page.x + 1, page.y + 1}) && window.Contains({page.xMax() - 1, page.yMax() - 1}));
    EXPECT_GT(Count(page, LabelInk), 200) << "the cards' names and prices";
    ExpectLevelAround(window);
    // The interface under the shop takes no clicks.
    Press(ui->pauseButton.get());
    EXPECT_FALSE(PauseController::instance->paused);

    // Closing gives the level back.
    Press(Widget("ShopWindow/Panel/CloseButton"));
    EXPECT_FALSE(shop.IsShopOpen());
    EXPECT_EQ(Time::timeScale(), 1);
    Keep("shop-closed");
}

}  // namespace
