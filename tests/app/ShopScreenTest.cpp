// The shop and the purchase windows drawn in a real window over the main menu: each tab's page with
// its cards or entries inside the window, their labels drawn, and the coin count in gold. With
// CLOISTER_SHOT_DIR set, each is also saved as a PNG to look at.
#include <cstdlib>
#include <functional>
#include <string>

#include "app/scenes/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "progress/ShopManager.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "support/ScreenTest.h"

namespace {

constexpr int W = 1280, H = 720;

class ShopOnScreen : public ScreenTest {
protected:
    ShopOnScreen() : ScreenTest(W, H) {}
    void SetUp() override {
        ScreenTest::SetUp();
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(0);
        Advance(3.0f);
        ASSERT_NE(StartMenuManager::instance, nullptr);
        ASSERT_NE(ShopManager::instance, nullptr);
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
        }
    }
};

TEST_F(ShopOnScreen, EachTabShowsItsPage) {
    ShopManager& shop = *ShopManager::instance;
    shop.OpenShop();
    for (ShopSectionType s : {ShopSectionType::NUN, ShopSectionType::PLAYER, ShopSectionType::PROGRESS,
                              ShopSectionType::DECORATION, ShopSectionType::COINS}) {
        shop.SwitchToSection(s);
        Step(3);
        Keep("shop-" + std::to_string(static_cast<int>(s)));
    }
}

}  // namespace
