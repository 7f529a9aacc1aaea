// The shop and the store's windows as a player meets them from the main menu, clicked with the
// mouse through the input driver, against the scripted store: buying with coins, buying a coin
// pack, the purchase popups, the remove-ads window; and the shop in a level.
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "foundation/VariablesGlobales.h"
#include "level/OllaTakeable.h"
#include "level/OllasBoxBehaviour.h"
#include "meta/DailyRewardManager.h"
#include "meta/RVForCoinsBehaviour.h"
#include "meta/StarterPackButtonBehaviour.h"
#include "meta/StarterPackManager.h"
#include "platform/device/Clock.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/level/LevelRoot.h"
#include "platform/services/ReceiptVerifier.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopLoader.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/GameUIController.h"
#include "screens/PauseController.h"
#include "screens/PlexwynCollectingController.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "services/IAPHelperWindow.h"
#include "services/IAPManager.h"
#include "services/RemoveAdsWindow.h"
#include "support/ScriptedServices.h"
#include "support/StoreReceipts.h"
#include "support/ClickWorld.h"
#include "support/DailyRewardTaken.h"

namespace {

// Drives the menu and shop by mouse clicks, with a store that answers only when the test tells it
// to. A test calls OpenMenu first, then sets a balance, opens a tab and clicks; a store purchase
// stays pending until Deliver or FailPurchase is called. Results are read from the live managers
// and also from PlayerPrefs and the stored event queue, so saving is tested along with the
// display.
class ShopTest : public ClickWorld {
protected:
    ShopTest() {
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        // The scripted services are installed and their products listed before a scene loads, so
        // the managers created with the scenes meet this store from the start.
        services.Install(runtime());
        ListEveryProduct(services.store, "2.99");
        GameScenes::RegisterAll(engine().scenes());
    }
    // The member services is destroyed before the base class, so the runtime's ports are emptied
    // first and keep nothing that refers to it.
    ~ShopTest() override { runtime().services() = ServicePorts(); }

    // From the logo to the main menu; the store reports ready unless the test is about it.
    void OpenMenu(bool storeReady = true) {
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        TakeTodaysReward();
        engine().scenes().LoadScene(0);
        Advance(3.0f);
        ASSERT_NE(StartMenuManager::instance, nullptr);
        ASSERT_NE(ShopManager::instance, nullptr);
        // Receipts made by Bought are signed with the test's own store key, so the manager has to
        // verify against the matching public key. This can only be set once the scene has created
        // IAPManager, and it is done before the store reports ready, so no delivery can come ahead
        // of it.
        IAPManager::instance->UseReceiptKey(ReceiptVerifier::FromPem(TheKeys().store->PublicKeyPem(), nullptr));
        if (storeReady) services.store.ReportInitialized();
    }
    ShopManager& shop() { return *ShopManager::instance; }
    IAPHelperWindow& popups() { return *IAPHelperWindow::instance; }
    int coins() { return VirtualCurrency::instance->coins(); }
    // The balance is replaced, not added to: a test that sets 599 and later 400 has exactly 400 to
    // spend.
    void SetCoins(int c) { ASSERT_TRUE(VirtualCurrency::instance->OnGetCurrencyFromServer(c)); }

    void Click(GameObject* within, const std::string& path) { ClickUnder(within, path); }
    void ClickNamed(const std::string& name) {
        // A frame runs first so that objects and positions changed by the previous action are
        // current when the click point is worked out.
        Step();
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        ClickAt(Centre(go));
    }
    GameObject* Panel() { return shop().window->transform().Find("Panel")->gameObject(); }
    GameObject* Page(const char* term) { return Panel()->transform().Find(std::string("Page_") + term)->gameObject(); }
    // Reads the selected tab's record, so the shop must have been opened before this is called.
    ShopSectionType OpenTab() { return shop().selectedShopSection->section; }
    // The view of an item, centred in its tab.
    ShopItemBehaviour* ShowItem(int id) {
        // The steps let the new scroll position reach the layout, since a click aims at where the
        // button is laid out. The view is read afterwards from the item's record and can be null,
        // which one caller checks for.
        shop().OnShowItem(id);
        Step(3);
        return shop().GetShopItemDataByID(id)->item;
    }
    StoreProduct Bought(const std::string& id, const std::string& order) {
        // Starts from the listed product and adds a signed receipt for the same id and order, so
        // the fields and the receipt agree. The token follows from the order: "GPA.7" gives
        // "tok-GPA.7".
        StoreProduct p = services.store.Product(id);
        p.hasReceipt = true;
        p.transactionId = order;
        p.receipt = Receipt(*TheKeys().store, id, order, "tok-" + order);
        return p;
    }
    static std::vector<int> StoredOwnedIds() {
        ShopItemSaveDataPackage p;
        // Reads the saved text instead of asking ShopManager, so a purchase held only in memory
        // would not show up here. With nothing saved, the default "{}" yields an empty list.
        ShopItemSaveDataPackage::FromJSON(PlayerPrefs::GetString("shop_data", "{}"), p);
        std::vector<int> ids;
        for (auto& e : p.items) ids.push_back(e.id);
        return ids;
    }
    static int QueuedOf(DataEventType type) {
        int n = 0;
        // Counts in the stored queue, not in a live one; each comparison adds 1 or 0.
        for (auto& e : DataSyncController::StoredQueue().events) n += e.type == type;
        return n;
    }

    ScriptedServices services;
};

TEST_F(ShopTest, TheMenuCoinsOpenTheShopOnTheDefaultTabAndCloseLeavesTheMenuRunning) {
    OpenMenu();
    // With -1 no tab has been requested; a value left over from elsewhere would make the
    // default-tab check below meaningless.
    ASSERT_EQ(VariablesGlobales::shopSection, -1);
    ASSERT_FALSE(shop().IsShopOpen());
    ClickNamed("CurrencyButton");
    ASSERT_TRUE(shop().IsShopOpen());
    // No tab asked for: the tab record whose id is defaultSection (1), the player items.
    EXPECT_EQ(OpenTab(), ShopSectionType::PLAYER);
    EXPECT_TRUE(Page("shop_tab_player")->activeSelf());
    EXPECT_FALSE(Page("shop_tab_nun")->activeSelf());
    // Without a level behind it the shop leaves time running; the level tests further down expect
    // 0 at this same point.
    EXPECT_EQ(engine().timeScale(), 1.0f);
    Click(Panel(), "CloseButton");
    EXPECT_FALSE(shop().IsShopOpen());
    EXPECT_EQ(engine().timeScale(), 1.0f);
    EXPECT_FALSE(SoundManager::Instance()->listenerPaused());
}

TEST_F(ShopTest, TabsSwitchPagesAndAClickOnTheOpenTabChangesNothing) {
    OpenMenu();
    shop().OpenShop();
    Click(Panel(), "Tabs/Tab_shop_tab_nun");
    EXPECT_EQ(OpenTab(), ShopSectionType::NUN);
    // The second click must not act as a toggle: the tab stays selected and its page stays active.
    Click(Panel(), "Tabs/Tab_shop_tab_nun");
    EXPECT_EQ(OpenTab(), ShopSectionType::NUN);
    EXPECT_TRUE(Page("shop_tab_nun")->activeSelf());
    int selected = 0;
    // Adding up the states catches both mistakes at once: 0 would mean the tab was switched off, 2
    // that an earlier one was left on.
    for (auto& tab : shop().shopSections) selected += tab.item->state;
    EXPECT_EQ(selected, 1);
    Click(Panel(), "Tabs/Tab_shop_tab_coins");
    EXPECT_EQ(OpenTab(), ShopSectionType::COINS);
    EXPECT_FALSE(Page("shop_tab_nun")->activeSelf());
    EXPECT_TRUE(Page("shop_tab_coins")->activeSelf());
}

TEST_F(ShopTest, BuyingWithCoinsExactlyEnoughOwnsAndStoresTheItemAndOneShortOpensTheCoinTab) {
    struct Case {
        const char* what;
        int id;
        int coins;  // against the item's price: 205 costs 400, 201 costs 600
        bool bought;
    };
    // The refusal comes first, so the stored list can be checked as empty. 599 against 600 is
    // refused and stays 599; 400 against 400 is accepted and leaves 0, so a balance equal to the
    // price is enough.
    const Case cases[] = {{"one short", 201, 599, false}, {"exactly enough", 205, 400, true}};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCoins(c.coins);
        shop().OpenShop(ShopSectionType::NUN);
        ShopItemBehaviour* view = ShowItem(c.id);
        ASSERT_NE(view, nullptr);
        // The button must be showing before the click, so that its disappearance after the
        // purchase means something.
        ASSERT_TRUE(view->buyButton->activeSelf());
        Click(view->gameObject(), "Card/BuyButton");
        if (c.bought) {
            EXPECT_TRUE(ShopManager::IsItemBought(c.id));
            EXPECT_EQ(StoredOwnedIds(), (std::vector<int>{c.id}));
            EXPECT_EQ(coins(), 0);
            EXPECT_FALSE(view->buyButton->activeSelf());
            // The shop was opened on the nun tab, but ShowItem moved it to the item's own tab, and
            // a successful purchase leaves it there. The refused one ends on the coin tab instead.
            EXPECT_EQ(OpenTab(), ShopSectionType::PLAYER);
            EXPECT_EQ(QueuedOf(DataEventType::BUY_ITEM), 1);
            // Every coin label that exists shows the new balance.
            EXPECT_EQ(shop().coinsLabel->text, "0");
            EXPECT_EQ(StartMenuManager::instance->currencyTxt->text, "0");
            // The second day was waiting for the first.
            EXPECT_EQ(shop().GetShopItemDataByID(206)->state, ShopItemState::UNLOCKED);
        } else {
            EXPECT_FALSE(ShopManager::IsItemBought(c.id));
            EXPECT_TRUE(StoredOwnedIds().empty());
            EXPECT_EQ(coins(), c.coins);
            EXPECT_EQ(OpenTab(), ShopSectionType::COINS);
            EXPECT_TRUE(Logged("No tienes suficientes monedas!"));
            EXPECT_EQ(QueuedOf(DataEventType::BUY_ITEM), 0);
        }
        shop().CloseShop();
    }
}

TEST_F(ShopTest, ACoinPackBoughtFromTheCoinTabArrivesOnceWithTheDonePopupAndItsCoinsFly) {
    OpenMenu();
    PlexwynCollectingController* fly = PlexwynCollectingController::_instance;
    ASSERT_NE(fly, nullptr);
    shop().OpenShop(ShopSectionType::COINS);
    GameObject* page = Page("shop_tab_coins");
    Step();
    // The store's price is on the pack.
    EXPECT_EQ(page->transform().Find("CoinPacks/com.vexmoor.coins1/Price")->gameObject()->GetComponent<Text>()->text,
              "2.99 EUR");
    Click(page, "CoinPacks/com.vexmoor.coins1/BuyButton");
    // The click only places the request and raises the processing popup; coins arrive with the
    // delivery below.
    ASSERT_EQ(services.store.purchases, (std::vector<std::string>{"com.vexmoor.coins1"}));
    EXPECT_TRUE(popups().processingPanel->activeSelf());
    // Complete tells the store that the order is finished. Popup, balance and labels are checked
    // without a frame in between, so the delivery has to do all of this within the call.
    EXPECT_EQ(services.store.Deliver(Bought("com.vexmoor.coins1", "GPA.7")), StoreService::ProcessingResult::Complete);
    EXPECT_FALSE(popups().processingPanel->activeSelf());
    EXPECT_TRUE(popups().purchaseDonePanel->activeSelf());
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(shop().coinsLabel->text, "500");
    EXPECT_EQ(StartMenuManager::instance->currencyTxt->text, "500");
    EXPECT_EQ(QueuedOf(DataEventType::BUY_IAP), 1);
    // Thirty coins spring out of the done popup, one every emission step, towards the coin label.
    EXPECT_EQ(fly->popPosition.get(), popups().purchaseDonePanel.get());
    // One coin leaves per emission step, so the number of coins times the step length covers them
    // all, and the extra 0.1 seconds keeps the last one from falling just past the end.
    Advance(IAPHelperWindow::kCoinFlyCoins * fly->emissionRate + 0.1f);
    EXPECT_EQ(fly->_itemList.size(), static_cast<size_t>(IAPHelperWindow::kCoinFlyCoins));
    Click(popups().purchaseDonePanel.get(), "Panel/CloseButton");
    EXPECT_FALSE(popups().purchaseDonePanel->activeSelf());
    // Closing the popup and running more frames must not pay again: the flying coins are for show,
    // and the balance stays at 500 with one queued event.
    Step(10);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(QueuedOf(DataEventType::BUY_IAP), 1);
}

TEST_F(ShopTest, EachAnswerOfTheStoreShowsItsPopup) {
    struct Case {
        const char* what;
        int answer;  // 0 complete, 1 failed, 2 cancelled, 3 no answer yet
        const char* popup;
        int coins;   // the balance after it
    };
    // The purchase left unanswered comes last: its processing popup stays up.
    const Case cases[] = {{"success", 0, "purchaseDonePanel", 2700},
                          {"failure", 1, "purchaseFailedPanel", 2700},
                          {"cancel", 2, "purchaseFailedPanel", 2700},
                          {"pending", 3, "processingPanel", 2700}};
    OpenMenu();
    shop().OpenShop(ShopSectionType::COINS);
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(Page("shop_tab_coins"), "CoinPacks/com.vexmoor.coins2/BuyButton");
        StoreProduct p = services.store.Product("com.vexmoor.coins2");
        // Only the successful case uses up an order number, and p.id ties its receipt to the
        // product just clicked.
        if (c.answer == 0) services.store.Deliver(Bought(p.id, "GPA." + std::to_string(++order)));
        if (c.answer == 1) services.store.FailPurchase(p, StoreService::PurchaseFailureReason::PaymentDeclined);
        if (c.answer == 2) services.store.FailPurchase(p, StoreService::PurchaseFailureReason::UserCancelled);
        Step();
        // Comparing each panel's state with its name checks both sides: the expected popup is open
        // and the other three are closed.
        for (GameObject* panel : {popups().processingPanel.get(), popups().purchaseDonePanel.get(),
                                  popups().purchaseFailedPanel.get(), popups().restoringPanel.get()})
            EXPECT_EQ(panel->activeSelf(), panel->name == c.popup) << panel->name;
        EXPECT_EQ(coins(), c.coins);
        // The first case is the only one that buys, so the count stays at 1 through the failure,
        // the cancel and the pending purchase, just as the balance stays at 2700.
        EXPECT_EQ(QueuedOf(DataEventType::BUY_IAP), 1);
        if (c.answer != 3) {
            // A refused purchase must not leave the previous success behind as the last item
            // bought.
            if (c.answer != 0) EXPECT_FALSE(IAPManager::instance->lastItemBought);
            // Done and failed popups are closed by their own button before the next round, so that
            // they do not lie over the buy button. The pending case has no answer and is left as
            // it is.
            GameObject* shown = popups().currentPopUp.get();
            ASSERT_NE(shown, nullptr);
            Click(shown, "Panel/CloseButton");
            EXPECT_FALSE(shown->activeSelf());
        }
    }
    // One request per click: neither the failure nor the cancel set off a retry or blocked the
    // purchase after it.
    EXPECT_EQ(services.store.purchases.size(), 4u);
}

TEST_F(ShopTest, TheRemoveAdsWindowOpensOnceTheStoreIsReadyShowsThePriceAndLaterClosesIt) {
    // The store is left unready on purpose, so the same button can be tried before and after it
    // reports its prices.
    OpenMenu(false);
    RemoveAdsWindow* window = RemoveAdsWindow::instance;
    ASSERT_NE(window, nullptr);
    ClickNamed("RemoveAdsButton");
    EXPECT_FALSE(window->window->activeSelf()) << "no prices yet: nothing opens";
    services.store.ReportInitialized();
    ClickNamed("RemoveAdsButton");
    ASSERT_TRUE(window->window->activeSelf());
    GameObject* panel = window->window->transform().Find("Panel")->gameObject();
    EXPECT_EQ(panel->transform().Find("RemoveAdsRow/priceTxt")->gameObject()->GetComponent<Text>()->text, "2.99 EUR");
    Click(panel, "RemoveAdsRow/BuyButton");
    EXPECT_EQ(services.store.purchases, (std::vector<std::string>{"com.vexmoor.remove_ads"}));
    services.store.FailPurchase(services.store.Product("com.vexmoor.remove_ads"),
                                StoreService::PurchaseFailureReason::UserCancelled);
    // The cancelled purchase raised the failed popup over this window, so it has to be closed
    // before LaterButton can be clicked.
    Click(popups().purchaseFailedPanel.get(), "Panel/CloseButton");
    Click(panel, "LaterButton");
    EXPECT_FALSE(window->window->activeSelf());
}

TEST_F(ShopTest, InALevelTheShopStopsTimeAndSoundAndClosingUnderThePausePanelKeepsThemStopped) {
    OpenMenu();
    GameObject* level = Make("Level");
    // An object with GameUIController is enough for the shop to behave as in a level: opening it
    // now stops time, which it does not do on the bare menu.
    level->AddComponent<GameUIController>();
    auto* pause = level->AddComponent<PauseController>();
    Step();
    struct Case {
        bool pausedByPanel;
        float timeAfter;
        bool soundPausedAfter;
    };
    // The paused case comes last because it leaves time and sound stopped, which would spoil the
    // starting state of the other one.
    for (const Case& c : {Case{false, 1.0f, false}, Case{true, 0.0f, true}}) {
        SCOPED_TRACE(c.pausedByPanel);
        // Only the flag is set, without going through OnPaused, so the stopped time and sound seen
        // below are the work of the shop and not of the pause panel.
        pause->paused = c.pausedByPanel;
        shop().OpenShop();
        EXPECT_EQ(engine().timeScale(), 0.0f);
        EXPECT_TRUE(SoundManager::Instance()->listenerPaused());
        shop().CloseShop();
        EXPECT_EQ(engine().timeScale(), c.timeAfter);
        EXPECT_EQ(SoundManager::Instance()->listenerPaused(), c.soundPausedAfter);
    }
}

TEST_F(ShopTest, InALevelBuyingTheBunkerOrAMaskPieceClosesTheShopAndOtherItemsLeaveItOpen) {
    OpenMenu();
    GameObject* level = Make("Level");
    level->AddComponent<GameUIController>();
    level->AddComponent<ShopLoader>();
    Step();
    // One balance has to cover all three purchases, as it is not topped up between rounds.
    SetCoins(5000);
    // The flag says whether the shop stays open: after 207 it does and time remains at 0, while
    // 100 and 103 close it and time returns to 1.
    const std::pair<int, bool> cases[] = {{207, true}, {100, false}, {103, false}};
    for (const auto& [id, staysOpen] : cases) {
        SCOPED_TRACE(id);
        shop().OpenShop();
        ShopItemBehaviour* view = ShowItem(id);
        Click(view->gameObject(), "Card/BuyButton");
        EXPECT_TRUE(ShopManager::IsItemBought(id));
        EXPECT_EQ(shop().IsShopOpen(), staysOpen);
        EXPECT_EQ(engine().timeScale(), staysOpen ? 0.0f : 1.0f);
        // Needed after 207, which left the shop open; for the other two the shop is already closed
        // by now.
        shop().CloseShop();
    }
}

// The free-coins panel of the coin tab: a video watched to its end pays its step once, one closed
// early pays nothing, and after the third the panel is back at the first step.
TEST_F(ShopTest, AFreeCoinsVideoWatchedToItsEndPaysItsStepOnceAndOneClosedEarlyPaysNothing) {
    OpenMenu();
    shop().OpenShop(ShopSectionType::COINS);
    Step(2);
    RVForCoinsBehaviour& panel = *RVForCoinsBehaviour::instance;
    ASSERT_TRUE(panel.canWatchVideos);
    ASSERT_EQ(panel.items.size(), 3u);
    // Plays one video by hand. ShowSuccess and Close are sent in both cases, so Finish is the only
    // difference between a video that pays and one that does not. The shop must be open on the
    // coin tab for the click to land.
    auto watch = [&](bool toTheEnd) {
        const size_t shows = services.ads.shows.size();
        Click(Page("shop_tab_coins"), "CoinOffers/FreeCoins");
        EXPECT_EQ(services.ads.shows.size(), shows + 1) << "the panel asks for a rewarded video";
        services.ads.Emit(ScriptedAdService::Kind::RewardedVideo, ScriptedAdService::AdEvent::ShowSuccess);
        if (toTheEnd) services.ads.Emit(ScriptedAdService::Kind::RewardedVideo, ScriptedAdService::AdEvent::Finish);
        services.ads.Emit(ScriptedAdService::Kind::RewardedVideo, ScriptedAdService::AdEvent::Close);
        Step(2);
    };
    const int start = coins();
    // The early close comes before any payment, so it also shows that the panel does not move on
    // from its first step.
    watch(false);
    EXPECT_EQ(coins(), start) << "closed early";
    EXPECT_EQ(QueuedOf(DataEventType::TAKE_COIN), 0);
    EXPECT_EQ(panel.currentItemID, 0);

    int paid = 0;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // Checked before the video: the step about to be paid carries the current image, and after
        // payment it changes to the completed one.
        EXPECT_EQ(panel.items[step].stateImage->sprite, panel.currentImage);
        watch(true);
        // The expected total grows to 20, then 50, then 100, so a step paid twice or with the
        // wrong amount shows up in its own round.
        paid += panel.items[step].coinsReward;
        EXPECT_EQ(coins(), start + paid);
        EXPECT_EQ(QueuedOf(DataEventType::TAKE_COIN), step + 1);
        // The third payment sends the panel back to the first step, so the checks for a next step
        // hold only for the first two.
        if (step < 2) {
            EXPECT_EQ(panel.currentItemID, step + 1);
            EXPECT_EQ(PlayerPrefs::GetInt(RVForCoinsBehaviour::currentItemKey), step + 1);
            EXPECT_EQ(panel.items[step].stateImage->sprite, panel.completedImage);
        }
        watch(false);  // and one closed early after it
        EXPECT_EQ(coins(), start + paid);
    }
    // Pins the rewards themselves: the loop compares coins with the panel's own figures and would
    // also pass if these were all zero.
    EXPECT_EQ(paid, 20 + 30 + 50);
    // The third closed the panel; with no wait it is open again at the first step.
    EXPECT_TRUE(panel.canWatchVideos);
    EXPECT_EQ(panel.currentItemID, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(RVForCoinsBehaviour::lastTimeKey));
    EXPECT_TRUE(panel.rewardsPanel->activeSelf());
}

TEST_F(ShopTest, InALevelTheAlertRefreshWaitsForGameTimeToRunAgain) {
    // Day 1 was taken just now: nothing waits at the start.
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 12, 0, 0));
    PlayerPrefs::SetInt("dr_day", 1);
    PlayerPrefs::SetString("dr_time", "2026-12-26T12:00:00Z");
    // The free-coins videos were all watched "an hour from now" (a clock set back): their panel stays shut.
    PlayerPrefs::SetString("last_coins_RV_time", "2026-12-26T13:00:00Z");
    OpenMenu();
    GameObject* level = Make("Level");
    level->AddComponent<GameUIController>();
    Step();
    // The icon has to start dark, otherwise finding it lit at the end would prove nothing.
    ASSERT_FALSE(shop().dailyNotificationAlertIcon->activeSelf());
    // The next day's countdown ends while the game runs.
    DailyRewardManager::instance->dailyRewardAvailableID = 2;
    shop().OpenShop();
    // A full second under the open shop is longer than the 0.3 that is enough once it is closed,
    // so the dark icon comes from stopped time and not from too short a wait.
    Advance(1.0f);
    EXPECT_FALSE(shop().dailyNotificationAlertIcon->activeSelf()) << "game time stands still under the shop";
    shop().CloseShop();
    Advance(0.3f);
    EXPECT_TRUE(shop().dailyNotificationAlertIcon->activeSelf());
}

TEST_F(ShopTest, TheStarterPackIsOfferedFromTheCoinTabAndOnceBoughtIsOffForGood) {
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 12, 0, 0));
    OpenMenu();
    StarterPackManager& pack = *StarterPackManager::instance;
    EXPECT_TRUE(pack.packAvailable);
    // The countdown starts when the menu first comes up, and its start is stored, so the time left
    // is worked out from the clock.
    EXPECT_EQ(PlayerPrefs::GetString(StarterPackManager::startedTimeSaveName), "2026-12-26T12:00:00Z");
    shop().OpenShop(ShopSectionType::COINS);
    GameObject* button = shop().starterPackButton->gameObject();
    ASSERT_TRUE(button->activeSelf());
    // After a day and five seconds, the label's "1d 23h " fits an offer of 72 hours: 47 hours, 59
    // minutes and 55 seconds are left, and minutes are not shown once a full day remains.
    Clock::Advance(3600 * 24 + 5);
    Step();
    EXPECT_EQ(shop().starterPackButton->timerLabel->text, "1d 23h ");
    Click(Page("shop_tab_coins"), "CoinOffers/StarterPackButton");
    ASSERT_TRUE(pack.window->activeSelf());
    EXPECT_EQ(pack.iapPriceLabel->text, "2.99 EUR");
    // Both labels read the same because every product in the scripted store is listed at one
    // price.
    EXPECT_EQ(pack.iapPriceRealValueLabel->text, "2.99 EUR");
    Click(pack.window.get(), "Panel/BuyButton");
    ASSERT_EQ(services.store.purchases, (std::vector<std::string>{"com.vexmoor.starterpack"}));
    services.store.Deliver(Bought("com.vexmoor.starterpack", "GPA.9"));
    // One delivery grants two things: the coins and item 208, which is also written to the saved
    // list.
    EXPECT_EQ(coins(), 5000);
    EXPECT_TRUE(ShopManager::IsItemBought(208));
    EXPECT_EQ(StoredOwnedIds(), (std::vector<int>{208}));
    EXPECT_FALSE(pack.window->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(StarterPackManager::availableSaveName, -1), 0);
    // The offer's time has not run out yet, so it is the purchase that must keep the pack off when
    // availability is worked out again.
    pack.CheckAvailability();
    EXPECT_FALSE(pack.packAvailable);
}

TEST_F(ShopTest, AStoreThatFailsToStartTurnsTheStarterPackOff) {
    OpenMenu(false);
    // The pack has to be on before the failure is reported, or the checks after it would pass
    // without the failure having done anything.
    ASSERT_TRUE(StarterPackManager::instance->packAvailable);
    services.store.ReportInitializeFailed(StoreService::InitializationFailureReason::PurchasingUnavailable);
    EXPECT_FALSE(StarterPackManager::instance->packAvailable);
    EXPECT_FALSE(shop().starterPackButton->gameObject()->activeSelf());
    // Off for this run only: the stored offer is untouched.
    EXPECT_EQ(PlayerPrefs::GetInt(StarterPackManager::availableSaveName, -1), 1);
}

TEST(StarterPackTimeTest, ADayOrMoreShowsDaysAndHoursElseHoursMinutesAndSeconds) {
    // The first value is 104580 seconds: one day leaves 18180, which is 5 hours, and the 3 minutes
    // are dropped. The switch is at exactly 86400, since 86399 still reads 23h 59m 59s. Fractions
    // are cut off, and a negative rest shows as zero.
    const std::pair<double, const char*> cases[] = {
        {86400 + 5 * 3600 + 3 * 60, "1d 5h "}, {5 * 3600 + 3 * 60 + 2, "5h 3m 2s"},
        {86400, "1d 0h "}, {86399, "23h 59m 59s"}, {0.5, "0h 0m 0s"}, {-10, "0h 0m 0s"}};
    for (const auto& [left, text] : cases) EXPECT_EQ(StarterPackManager::LeftTimeText(left), text) << left;
}

}  // namespace

// The pots box in the school stays away until it is bought; bought from the shop during the level it
// stands in the kitchen at once and hands out its pots.
TEST_F(ShopTest, InTheSchoolThePotsBoxBoughtDuringTheLevelStandsAtOnceAndHandsOutItsPots) {
    OpenMenu();
    // The school is loaded from the menu, so the shop opened below is the one the menu set up, now
    // with a real level behind it.
    engine().scenes().LoadScene(5);
    Advance(1.5f);
    auto* root = GameObject::FindObjectOfType<LevelRoot>();
    ASSERT_NE(root, nullptr);
    // The box is looked up through the level root while it is still inactive, and the same pointer
    // is checked again after the purchase.
    GameObject* box = root->Placed("pots box");
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->activeSelf()) << "not owned";
    SetCoins(5000);
    shop().OpenShop();
    ShopItemBehaviour* view = ShowItem(OllasBoxBehaviour::kShopItem);
    Click(view->gameObject(), "Card/BuyButton");
    ASSERT_TRUE(ShopManager::IsItemBought(OllasBoxBehaviour::kShopItem));
    // The shop holds game time at 0 in a level, so it is closed before the box is checked and
    // used.
    shop().CloseShop();
    Step(2);
    // Unlike activeSelf, this also requires the box's parents to be active, so it really is
    // present in the level.
    EXPECT_TRUE(box->activeInHierarchy());
    auto* pots = box->GetComponent<OllasBoxBehaviour>();
    ASSERT_NE(pots, nullptr);
    EXPECT_TRUE(pots->interactuable);
    // The touch is made by a direct call, so the player does not have to walk to the kitchen
    // first.
    pots->Touched(true, false, nullptr);
    Advance(0.1f);
    MyController* body = PlayersManager::Current();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->Holds());
    // The cast proves that the thing in the player's hand is a pot and not some other object that
    // can be taken.
    EXPECT_NE(dynamic_cast<OllaTakeable*>(body->objectOnHand.get()), nullptr);
}
