// The shop and the purchase windows drawn in a real window over the main menu: each tab's page with
// its cards or entries inside the window, their labels drawn, and the coin count in gold. With
// CLOISTER_SHOT_DIR set, each is also saved as a PNG to look at.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "meta/StarterPackManager.h"
#include "progress/ShopItemBehaviour.h"
#include "services/IAPHelperWindow.h"
#include "services/IAPItemBehaviour.h"
#include "services/RemoveAdsWindow.h"
#include "progress/ShopManager.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "support/DailyRewardTaken.h"
#include "support/ScreenTest.h"

namespace {

// ScreenTest gets the same two numbers that bound CheckDrawn and Ink, so layout rects and frame
// pixels share one 1280 by 720 space.
constexpr int W = 1280, H = 720;

// Each test opens a window and hands CheckDrawn the paths of its widgets, which are then compared
// three ways: the rect from the layout, the quad in the draw list and the light pixels of the last
// frame.
class ShopOnScreen : public ScreenTest {
protected:
    ShopOnScreen() : ScreenTest(W, H) {}
    void SetUp() override {
        ScreenTest::SetUp();
        // The stored settings go in before scene 0 loads, so whatever the start-up reads is
        // already there.
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        TakeTodaysReward();
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(0);
        Advance(3.0f);
        // Both singletons must exist, since the tests dereference them unchecked; a fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_NE(StartMenuManager::instance, nullptr);
        ASSERT_NE(ShopManager::instance, nullptr);
    }
    // Every widget named under `root` is drawn where the layout puts it, inside the screen, and the
    // ones with a label show its ink inside them.
    void CheckDrawn(GameObject* root, const std::vector<std::string>& paths) {
        // The steps come before the draw list is built and pixels are read, so both describe the
        // state the caller has just set up.
        Step(2);
        const UiDrawList list = UiDrawList::Build(engine().scenes());
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            Transform* t = root->transform().Find(path);
            // A missing path returns from this helper only: the paths after it go unchecked, but
            // the calling test carries on.
            ASSERT_NE(t, nullptr);
            const Rect& laid = t->gameObject()->GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(laid.x, 0);
            EXPECT_GE(laid.y, 0);
            EXPECT_LE(laid.xMax(), W);
            EXPECT_LE(laid.yMax(), H);
            // An object with no Image of its own skips the face check and is still held to the
            // screen bounds and the text check.
            if (const Image* face = t->gameObject()->GetComponent<Image>()) {
                bool drawn = false;
                // The quad must come from this very Image and agree in x and width to under half a
                // pixel: laid at 100, a quad at 100.4 matches and one at 100.5 does not.
                for (const UiDrawList::Quad& q : list.quads)
                    drawn = drawn || (q.image == face && std::abs(q.rect.x - laid.x) < 0.5f && std::abs(q.rect.width - laid.width) < 0.5f);
                EXPECT_TRUE(drawn) << "its face is not drawn where it is laid out";
            }
            if (t->gameObject()->GetComponentInChildren<Text>()) EXPECT_GT(Ink(laid), 20) << "no text drawn";
        }
    }
    // Light pixels of the last frame inside `r`: off-white or gold text.
    int Ink(const Rect& r) {
        int n = 0;
        // Edges are cut to whole pixels and the far edge is left out: a rect from 10.6 to 20.2
        // counts columns 10 to 19. Positions off the screen are skipped, so PixelAt is not asked
        // for them.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < W && y < H && Luma(screen().PixelAt(x, y)) > 0.55f) ++n;
        return n;
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
        }
    }
};

TEST_F(ShopOnScreen, EachTabShowsItsCardsWithTheirNamesAndPricesInsideTheWindow) {
    ShopManager& shop = *ShopManager::instance;
    shop.OpenShop();
    GameObject* panel = shop.window->transform().Find("Panel")->gameObject();
    CheckDrawn(panel, {"CloseButton", "Coins", "Tabs/Tab_shop_tab_nun", "Tabs/Tab_shop_tab_coins"});
    // This is a copy taken once, before the language changes, so the cards of each language are
    // held to the same window bounds.
    const Rect window = panel->GetComponent<RectTransform>()->screenRect();
    for (const std::string& language : Localization::GetAllLanguages())
    for (ShopSectionType s : {ShopSectionType::NUN, ShopSectionType::PLAYER, ShopSectionType::PROGRESS,
                              ShopSectionType::DECORATION, ShopSectionType::COINS}) {
        SCOPED_TRACE(language + " " + std::to_string(static_cast<int>(s)));
        // The language is set before the tab is switched and the frames are stepped, so the page
        // measured below already carries the new labels.
        Localization::SetCurrentLanguage(language);
        shop.SwitchToSection(s);
        Step(3);
        Keep("shop-" + std::to_string(static_cast<int>(s)) + "-" + language);
        CheckDrawn(panel, {"Tabs/Tab_shop_tab_nun", "Tabs/Tab_shop_tab_player", "Tabs/Tab_shop_tab_progress",
                           "Tabs/Tab_shop_tab_decoration", "Tabs/Tab_shop_tab_coins"});
        // The coin page is checked by its own paths after the loop, so the search for a card is
        // skipped here.
        if (s == ShopSectionType::COINS) continue;
        // The card in the middle of the list: its name and, unless owned, its price button.
        Rect middle;
        for (auto& r : shop.shopItems) {
            if (r.section != s || !r.item) continue;
            const Rect& card = r.item->transform().Find("Card")->gameObject()->GetComponent<RectTransform>()->screenRect();
            // Using the card's own centre for y leaves only x to decide: a card from 560 to 720
            // contains 640 and is taken. If several match, the last one wins; if none does, the
            // width check below fails.
            if (card.Contains({W / 2.0f, card.center().y})) middle = card;
        }
        ASSERT_GT(middle.width, 0) << "a card sits in the middle of the list";
        EXPECT_GE(middle.y, window.y);
        EXPECT_LE(middle.yMax(), window.yMax());
        EXPECT_GT(Ink(middle), 300);
    }
    // The loop ends in the last language of the list, so English is restored before the coin page
    // is checked.
    Localization::SetCurrentLanguage("English");
    shop.SwitchToSection(ShopSectionType::COINS);
    CheckDrawn(panel, {"Page_shop_tab_coins/CoinPacks/com.vexmoor.coins1", "Page_shop_tab_coins/CoinPacks/com.vexmoor.coins4",
                       "Page_shop_tab_coins/CoinPacks/com.vexmoor.coins4/BuyButton", "Page_shop_tab_coins/CoinOffers/FreeCoins",
                       "Page_shop_tab_coins/CoinOffers/DailyReward"});
    // The coin count is gold.
    const Rect& coins = panel->transform().Find("Coins")->gameObject()->GetComponent<RectTransform>()->screenRect();
    int gold = 0;
    for (int y = static_cast<int>(coins.y); y < static_cast<int>(coins.yMax()); ++y)
        for (int x = static_cast<int>(coins.x); x < static_cast<int>(coins.xMax()); ++x) {
            Color c = screen().PixelAt(x, y);
            // Gold needs strong red and little blue: (1, 0.8, 0.2) counts because 0.2 is below
            // 0.45, while white (1, 1, 1) does not.
            gold += c.r > 0.6f && c.b < 0.45f * c.r;
        }
    EXPECT_GT(gold, 40);
}

TEST_F(ShopOnScreen, ThePurchasePopupsAreDrawnOverTheShop) {
    ShopManager::instance->OpenShop();
    IAPHelperWindow& popups = *IAPHelperWindow::instance;
    struct Case {
        const char* name;
        std::function<void()> show;
        bool closable;
    };
    const Case cases[] = {
        {"processing", [&] { popups.ShowProcessing(true); }, false},
        {"done", [&] { popups.OnPurchaseCompleted(); }, true},
        {"failed", [&] { popups.OnPurchaseFailed(); }, true},
        {"restoring", [&] { popups.ShowRestoringPurchasesWindow(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // The processing panel is the fallback for when no current pop-up is set.
        GameObject* shown = popups.currentPopUp ? popups.currentPopUp.get() : popups.processingPanel.get();
        Step(2);
        Keep(std::string("popup-") + c.name);
        std::vector<std::string> parts = {"Panel/Message"};
        if (c.closable) parts.push_back("Panel/CloseButton");
        CheckDrawn(shown, parts);
        // Both kinds are cleared after each case; a pop-up left in currentPopUp would be picked as
        // the shown one in the next round.
        popups.ShowProcessing(false);
        popups.CloseCurrentPopUp();
    }
}

TEST_F(ShopOnScreen, TheRemoveAdsWindowShowsItsTextPriceAndAnswers) {
    RemoveAdsWindow& w = *RemoveAdsWindow::instance;
    // The price is handed straight to the first entry and the window switched on directly, because
    // this test drives no store to supply prices. The list must not be empty for front().
    w.iaps.front()->Init("2.99 EUR");
    w.window->SetActive(true);
    Step(2);
    Keep("remove-ads");
    CheckDrawn(w.window.get(), {"Panel/RemoveAdsText", "Panel/RemoveAdsRow/priceTxt", "Panel/RemoveAdsRow/BuyButton",
                                "Panel/LaterButton"});
}

TEST_F(ShopOnScreen, TheStarterPackWindowShowsTheOfferOverTheShop) {
    ShopManager::instance->OpenShop(ShopSectionType::COINS);
    StarterPackManager& pack = *StarterPackManager::instance;
    pack.UpdateRealPrices("4.99 EUR", "14.99 EUR");
    pack.OpenWindow();
    // Fatal, because the drawing checks below mean nothing on a closed window.
    ASSERT_TRUE(pack.window->activeSelf());
    Step(2);
    Keep("starter-pack");
    CheckDrawn(pack.window.get(), {"Panel/StarterPackText", "Panel/iapPriceLabel", "Panel/iapPriceRealValueLabel",
                                   "Panel/timerLabel", "Panel/BuyButton", "Panel/CloseButton"});
}

}  // namespace
