// The main menu drawn in a real window, at the desktop's 16:9 and at a wide phone's 20:9: every
// button's face is drawn where the layout puts it, inside the screen, and its label's glyphs lie
// inside the face. With CLOISTER_SHOT_DIR set, each size is also saved as a PNG to look at.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "support/MenuOnScreen.h"

namespace {

const std::vector<std::string> kButtons = {
    "startButton", "AchievementsButton", "RankingsButton", "SettingsButton", "CurrencyButton", "loginButton",
    "RateButton", "RemoveAdsButton", "SocialNetworksButton", "PrivacyButton", "CrossPromoButton", "DeveloperPageButton",
};

template <int W, int H>
class MainMenuOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen<W, H>::SetUp();
        this->Open(2);
        ASSERT_NE(StartMenuManager::instance, nullptr);
    }
};

using MenuOnDesktop = MainMenuOnScreen<1280, 720>;
using MenuOnPhone = MainMenuOnScreen<2400, 1080>;

TEST_F(MenuOnDesktop, EveryButtonIsDrawnWhereItIsLaidOutWithItsLabelInside) { CheckEveryButton(kButtons, "menu"); }
TEST_F(MenuOnPhone, EveryButtonIsDrawnWhereItIsLaidOutWithItsLabelInside) { CheckEveryButton(kButtons, "menu"); }

TEST_F(MenuOnPhone, TheSettingsWindowOpensOverTheMenuWithItsButtonsDrawn) {
    StartMenuManager::instance->ShowWindow();
    CheckEveryButton({"CreditsButton", "CloseButton"}, "settings");
}

TEST_F(MenuOnDesktop, TheCreditsWindowShowsItsTextAndCloseButton) {
    StartMenuManager::instance->ShowCreditsWindow();
    CheckEveryButton({"CloseButton"}, "credits");
    Step();
    const Rect& words = GameObject::Find("CreditsText")->GetComponent<RectTransform>()->screenRect();
    EXPECT_GT(Count(words, LabelInk), 200);
}

TEST_F(MenuOnDesktop, TheConsentWindowIsDrawnOverTheMenuWithBothAnswers) {
    GameObject::Find("ConsentWindow")->GetComponent<GDPRWindowController>()->ShowWindow();
    CheckEveryButton({"DeclineButton", "AcceptButton"}, "consent");
}

TEST_F(MenuOnDesktop, TheCoinCountIsDrawnInGoldInsideTheCoinsButton) {
    const Rect& button = GameObject::Find("CurrencyButton")->GetComponent<RectTransform>()->screenRect();
    int gold = Count(button, [](const Color& c) { return c.r > 0.6f && c.b < 0.45f * c.r; });
    EXPECT_GT(gold, 40);  // the coin and the "0"
}

}  // namespace
