/*
 * Checks when IAPManager grants a purchase, when it refuses one, and what it answers to the store.
 * A test builds a product with a signed receipt and hands it over through a scripted store; the
 * answer Complete lets the store forget the purchase, Pending makes it keep it. The effects are
 * then read where they arrive: the wallet, the queued purchase events, the popup panels, the coin
 * fly and the analytics reports. The set-up has a fixed order: catalogue and ports, then the
 * managers and the receipt key, then the services' own answers. Price conversion and the
 * remove-ads window are covered as well.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/services/ReceiptSigner.h"
#include "platform/services/ReceiptVerifier.h"
#include "progress/BuyIAPSaveEvent.h"
#include "screens/GameUIController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/IAPHelperWindow.h"
#include "services/IAPItemBehaviour.h"
#include "services/RemoveAdsWindow.h"
#include "services/IAPManager.h"
#include "services/MediationManager.h"
#include "screens/PlexwynCollectingController.h"
#include "support/StoreReceipts.h"
#include "support/ProgressWorld.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace {

}  // namespace

// Puts the purchase path together around the scripted store. The components and panels hang on the
// "Managers" object, so they are still there after a test loads another scene.
class IAPManagerTest : public ProgressWorld {
protected:
    // The starter pack grants a shop item besides its coins, so that item is added to the small
    // catalogue before it becomes the current one. The ports are filled here, before SetUp makes
    // the components that use them.
    IAPManagerTest() {
        ShopCatalogue c = SmallCatalogue();
        c.shopItems.push_back(StarterPackItem());
        ShopCatalogue::SetCurrent(std::move(c));
        services.Install(runtime());
        // The expected "Price=199" and "1.99 EUR" in the tests come from this listed price.
        ListEveryProduct(services.store, "1.99");
    }
    ~IAPManagerTest() override { runtime().services() = ServicePorts(); }

    void SetUp() override {
        StartManagers();
        GameObject* m = GameObject::Find("Managers");
        m->AddComponent<AnalyticsController>();
        m->AddComponent<MediationManager>();
        m->AddComponent<AdsManager>();
        popups = m->AddComponent<IAPHelperWindow>();
        // The loop runs over the addresses of the three members, so the assignment fills
        // `processing`, `done` and `failed` themselves. The panels start hidden; one that is
        // active later was opened by the code under test.
        for (auto** panel : {&processing, &done, &failed}) {
            *panel = Make("Panel");
            (*panel)->transform().SetParent(&m->transform());  // persistent with the window
            (*panel)->SetActive(false);
        }
        popups->processingPanel = processing;
        popups->purchaseDonePanel = done;
        popups->purchaseFailedPanel = failed;
        store = m->AddComponent<IAPManager>();
        // This is the public half of the key that Bought() signs with by default. A receipt signed
        // with the `stranger` key does not match it, which the forged case relies on.
        store->UseReceiptKey(ReceiptVerifier::FromPem(TheKeys().store->PublicKeyPem(), nullptr));
        fly = m->AddComponent<PlexwynCollectingController>();
        Step();
        // The answers come after the step, so that the components have started and can hear them.
        // Without Available the analytics gate would stay closed and the Purchase reports would
        // not arrive.
        services.analytics.Answer(AnalyticsService::DependencyStatus::Available);
        services.store.ReportInitialized();
    }
    // A coin fly started from the done popup (and not yet forgotten by the test).
    bool CoinsFlew() const { return fly->popPosition && fly->popPosition.get() == done; }

    // The listed product with a receipt signed by `signer` (the store's by default).
    StoreProduct Bought(const std::string& id, const ReceiptSigner* signer = nullptr, const std::string& order = "GPA.1") {
        // The order is used as the transaction id and the token is built from it: "GPA.1" gives
        // "tok-GPA.1". A repeated order is not granted again, so a test that expects several
        // grants in a row must pass a different order for each.
        StoreProduct p = services.store.Product(id);
        p.hasReceipt = true;
        p.transactionId = order;
        p.receipt = Receipt(signer ? *signer : *TheKeys().store, id, order, "tok-" + order);
        return p;
    }
    // A purchase from a shop button: the button is remembered, the store asked, the receipt delivered.
    StoreService::ProcessingResult BuyFromShop(const StoreProduct& p) {
        // The button has to be set before the purchase is asked for, as in the shop. The
        // processing panel must be up between the question and the delivery. The product handed
        // over is the caller's own, so a case can deliver a bad receipt after a normal request.
        store->lastItemBought = Make("ShopButton");
        store->BuyProductID(p.id);
        EXPECT_TRUE(processing->activeSelf());
        return services.store.Deliver(p);
    }
    // Picks the BUY_IAP events out of the sync queue and reads them back from their JSON, in queue
    // order. Events of other types are left out, so they do not disturb the counts in the tests.
    std::vector<BuyIAPSaveEvent> QueuedPurchases() {
        std::vector<BuyIAPSaveEvent> out;
        for (auto& e : DataSyncController::StoredQueue().events)
            if (e.type == DataEventType::BUY_IAP) out.push_back(BuyIAPSaveEvent::FromJSON(e.properties));
        return out;
    }

    ScriptedServices services;
    IAPManager* store = nullptr;
    IAPHelperWindow* popups = nullptr;
    GameObject *processing = nullptr, *done = nullptr, *failed = nullptr;
    PlexwynCollectingController* fly = nullptr;
};

TEST_F(IAPManagerTest, RegistersTheSixProductsInOrder) {
    std::vector<std::string> ids;
    // Collecting the ids into a vector keeps the order of registration, so the comparison fails on
    // a changed order as well as on a missing product.
    for (auto& [id, type] : services.store.registered) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"com.vexmoor.remove_ads", "com.vexmoor.coins1", "com.vexmoor.coins2",
                                             "com.vexmoor.coins3", "com.vexmoor.coins4", "com.vexmoor.starterpack"}));
    // Remove-ads is bought once and kept, so it is NonConsumable. A coin pack can be bought again
    // and must be Consumable.
    EXPECT_EQ(services.store.registered[0].second, StoreProduct::Type::NonConsumable);
    EXPECT_EQ(services.store.registered[1].second, StoreProduct::Type::Consumable);
}

TEST_F(IAPManagerTest, ACoinPackFromTheShopGrantsOnceWithItsEventPopupFlyAndReport) {
    struct Case {
        const char* id;
        int coins;
    };
    int balance = wallet().coins();
    for (Case c : {Case{"com.vexmoor.coins1", 500}, Case{"com.vexmoor.coins2", 2700}, Case{"com.vexmoor.coins3", 10500},
                   Case{"com.vexmoor.coins4", 32000}}) {
        // Both marks would still be there from the pack before, and the checks below would then
        // pass without a new popup or a new fly.
        fly->popPosition = nullptr;
        done->SetActive(false);
        // The order is made from the product id, so the four purchases differ. With one shared
        // order the second pack would count as a repeat and bring no coins.
        EXPECT_EQ(BuyFromShop(Bought(c.id, nullptr, std::string("GPA.") + c.id)), StoreService::ProcessingResult::Complete)
            << c.id;
        // The expected balance grows with the loop: 500, 3200, 13700 and then 45700 above the
        // start. A pack granted twice or not at all fails at its own turn.
        balance += c.coins;
        EXPECT_EQ(wallet().coins(), balance) << c.id;
        EXPECT_FALSE(processing->activeSelf());
        EXPECT_TRUE(done->activeSelf()) << c.id;
        EXPECT_TRUE(CoinsFlew()) << c.id;
        // The button is forgotten once the purchase is done, so that a later delivery is not tied
        // to it.
        EXPECT_FALSE(store->lastItemBought);
    }
    auto queued = QueuedPurchases();
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[0].productId, "com.vexmoor.coins1");
    EXPECT_EQ(queued[0].coins, 500);
    EXPECT_EQ(queued[0].orderId, "GPA.com.vexmoor.coins1");
    EXPECT_EQ(queued[0].purchaseToken, "tok-GPA.com.vexmoor.coins1");
    EXPECT_TRUE(sync().mustSendProgress) << "a purchase asks for an upload";

    auto reports = services.analytics.Find("event", "Purchase");
    ASSERT_EQ(reports.size(), 4u);
    std::vector<std::string> values;
    // std::get throws if the parameter does not hold text, so this also checks that the price goes
    // out as the string "199" and not as a number.
    for (auto& p : reports[0].parameters) values.push_back(p.name + "=" + std::get<std::string>(p.value));
    EXPECT_EQ(values, (std::vector<std::string>{"Mode=normal", "Placement=Store_MainMenu", "ItemName=com.vexmoor.coins1",
                                                "Price=199", "Currency=EUR"}));
    // The property is written with each of the four purchases, not just with the first.
    EXPECT_EQ(services.analytics.Find("property", "Premmium").size(), 4u);
}

// A GameUIController in the scene is what marks a level here. With it the placement changes from
// Store_MainMenu to Store_InGame; parameters[1] is Placement, which follows Mode.
TEST_F(IAPManagerTest, InsideALevelThePlacementIsTheInGameStore) {
    Make("Level")->AddComponent<GameUIController>();
    BuyFromShop(Bought("com.vexmoor.coins1"));
    auto reports = services.analytics.Find("event", "Purchase");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<std::string>(reports[0].parameters[1].value), "Store_InGame");
}

// Two ways to fail are covered. A delivery with a bad receipt is answered Pending, so the store
// keeps the purchase; a purchase the store itself reports as failed comes in through FailPurchase.
// Both open the failed panel and forget the shop button.
TEST_F(IAPManagerTest, FailuresCancelsEmptyAndForgedReceiptsGrantNothing) {
    int balance = wallet().coins();
    StoreProduct noReceipt = services.store.Product("com.vexmoor.coins4");
    StoreProduct emptyReceipt = noReceipt;
    // The flag says that there is a receipt while the text stays as listed, so the flag alone must
    // not lead to a grant.
    emptyReceipt.hasReceipt = true;
    StoreProduct forged = Bought("com.vexmoor.coins4", TheKeys().stranger.get());
    StoreProduct otherProduct = Bought("com.vexmoor.coins1");
    otherProduct.id = "com.vexmoor.coins4";  // a good receipt of a cheaper pack, handed over for the dearest
    StoreProduct tampered = Bought("com.vexmoor.coins1");
    // Changes the text after it was signed. Six characters are replaced by six, so the length
    // stays the same, but the signature no longer fits the content.
    tampered.receipt.replace(tampered.receipt.find("coins1"), 6, "coins4");

    struct Case {
        const char* what;
        StoreProduct product;
    };
    for (const Case& c : {Case{"no receipt", noReceipt}, Case{"empty receipt", emptyReceipt}, Case{"other key", forged},
                          Case{"receipt of another product", otherProduct}, Case{"order changed", tampered}}) {
        failed->SetActive(false);
        fly->popPosition = nullptr;
        EXPECT_EQ(BuyFromShop(c.product), StoreService::ProcessingResult::Pending) << c.what << ": the store keeps it";
        EXPECT_TRUE(failed->activeSelf()) << c.what;
        EXPECT_FALSE(store->lastItemBought) << c.what;
        EXPECT_FALSE(CoinsFlew()) << c.what;
    }
    // A cancel by the user is handled like a declined payment: the failed panel opens and the
    // processing panel closes in both cases.
    for (auto reason : {StoreService::PurchaseFailureReason::UserCancelled, StoreService::PurchaseFailureReason::PaymentDeclined}) {
        failed->SetActive(false);
        store->lastItemBought = Make("ShopButton");
        store->BuyProductID("com.vexmoor.coins2");
        services.store.FailPurchase(services.store.Product("com.vexmoor.coins2"), reason);
        EXPECT_TRUE(failed->activeSelf());
        EXPECT_FALSE(processing->activeSelf());
        EXPECT_FALSE(store->lastItemBought);
    }
    // Checked once for the bad receipts and the failed purchases together; a wrong grant in one of
    // the cases above shows up here.
    EXPECT_EQ(wallet().coins(), balance);
    EXPECT_TRUE(QueuedPurchases().empty());
    EXPECT_TRUE(services.analytics.Find("event", "Purchase").empty());
}

// A receipt delivered again (its Complete was not recorded, or the store sent it twice) is
// answered Complete and granted once, whichever order the deliveries come in.
TEST_F(IAPManagerTest, AnOrderDeliveredAgainIsGrantedOnce) {
    int balance = wallet().coins();
    StoreProduct pack = Bought("com.vexmoor.coins4", nullptr, "GPA.42");
    // The same order arrives three times: from the shop, as a bare delivery and from the shop
    // again. The repeats must be answered Complete although they grant nothing, because Pending
    // would make the store keep the order and deliver it again.
    EXPECT_EQ(BuyFromShop(pack), StoreService::ProcessingResult::Complete);
    EXPECT_EQ(services.store.Deliver(pack), StoreService::ProcessingResult::Complete) << "the store may forget it";
    EXPECT_EQ(BuyFromShop(pack), StoreService::ProcessingResult::Complete);
    EXPECT_EQ(wallet().coins(), balance + 32000);
    EXPECT_EQ(QueuedPurchases().size(), 1u);
    EXPECT_EQ(services.analytics.Find("event", "Purchase").size(), 1u) << "one purchase reported";
    EXPECT_FALSE(store->lastItemBought);
    // Another order of the same pack is a purchase of its own.
    EXPECT_EQ(BuyFromShop(Bought("com.vexmoor.coins4", nullptr, "GPA.43")), StoreService::ProcessingResult::Complete);
    EXPECT_EQ(wallet().coins(), balance + 64000);
    // The starter pack and remove-ads, twice each.
    for (const char* id : {"com.vexmoor.starterpack", "com.vexmoor.remove_ads"}) {
        StoreProduct once = Bought(id, nullptr, std::string("GPA.") + id);
        EXPECT_EQ(services.store.Deliver(once), StoreService::ProcessingResult::Complete) << id;
        EXPECT_EQ(services.store.Deliver(once), StoreService::ProcessingResult::Complete) << id;
    }
    // The sum is two packs of 32000 and the 5000 coins of the starter pack; remove-ads brings
    // none. The four events belong to GPA.42, GPA.43, the starter pack and remove-ads.
    EXPECT_EQ(wallet().coins(), balance + 64000 + 5000);
    EXPECT_EQ(QueuedPurchases().size(), 4u);
    // GPA.42 was granted above and GPA.44 was not delivered, so the lookup is checked for both
    // answers.
    EXPECT_TRUE(IAPManager::WasGranted("GPA.42"));
    EXPECT_FALSE(IAPManager::WasGranted("GPA.44"));
}

// A signed receipt that is not a paid order of this game grants nothing and stays with the store.
TEST_F(IAPManagerTest, AReceiptNotPaidOrNotTheGamesGrantsNothing) {
    int balance = wallet().coins();
    struct Case {
        const char* what;
        std::string package;
        int state;
        std::string order;
    };
    // The receipts are signed with the store's own key, so the signature cannot be the reason for
    // the refusal. Each row departs from a paid order of the game in one field: the package, the
    // state or the order id.
    const Case cases[] = {{"another package", "com.other.game", 0, "GPA.1"},
                          {"no package", "", 0, "GPA.2"},
                          {"cancelled", "com.vexmoor.cloister", 1, "GPA.3"},
                          {"still pending", "com.vexmoor.cloister", 2, "GPA.4"},
                          {"no order id", "com.vexmoor.cloister", 0, ""}};
    for (const Case& c : cases) {
        failed->SetActive(false);
        StoreProduct p = services.store.Product("com.vexmoor.coins4");
        p.hasReceipt = true;
        p.transactionId = c.order;
        p.receipt = Receipt(*TheKeys().store, p.id, c.order, "tok", c.package, c.state);
        EXPECT_EQ(BuyFromShop(p), StoreService::ProcessingResult::Pending) << c.what;
        EXPECT_TRUE(failed->activeSelf()) << c.what;
        // A refused order must not be remembered as granted. If it were, a later good receipt with
        // the same order would be answered Complete without its coins.
        EXPECT_FALSE(IAPManager::WasGranted(c.order)) << c.what;
    }
    EXPECT_EQ(wallet().coins(), balance);
    EXPECT_TRUE(QueuedPurchases().empty());
}

// The grant depends on the purchase event being queued. Without a DataSyncController there is
// nowhere to put it, so the answer is Pending and the remove-ads setting stays unset. The store
// still holds the purchase and can deliver it again.
TEST_F(IAPManagerTest, APurchaseWhoseEventCannotBeStoredStaysWithTheStore) {
    int balance = wallet().coins();
    Object::Destroy(DataSyncController::instance.get());
    // Gives the destruction a step to take effect before the purchase is made.
    Step();
    EXPECT_EQ(BuyFromShop(Bought("com.vexmoor.remove_ads")), StoreService::ProcessingResult::Pending);
    EXPECT_FALSE(PlayerPrefs::HasKey("remove_ads"));
    EXPECT_FALSE(VariablesGlobales::removeAdsBought());
    EXPECT_EQ(wallet().coins(), balance);
}

TEST_F(IAPManagerTest, RemoveAdsFromTheSettingsGrantsWithItsPopupAndTheScenePlacement) {
    // The scene is registered with an empty builder, because the test needs just its name: it is
    // expected as the placement of the report.
    engine().scenes().Register(3, "PlayMenu", [](Scene&) {});
    engine().scenes().LoadScene(3);
    Step();
    // This way in sets no shop button, which leads to two differences from the shop: no coins fly,
    // and the placement is the name of the loaded scene. The done popup and the report come as
    // usual.
    popups->MakePurchase("com.vexmoor.remove_ads");  // the settings' ads check box: no shop button
    EXPECT_EQ(services.store.purchases, std::vector<std::string>{"com.vexmoor.remove_ads"});
    EXPECT_EQ(services.store.Deliver(Bought("com.vexmoor.remove_ads")), StoreService::ProcessingResult::Complete);
    EXPECT_EQ(PlayerPrefs::GetInt("remove_ads"), 1);
    EXPECT_TRUE(VariablesGlobales::removeAdsBought());
    EXPECT_TRUE(done->activeSelf());
    EXPECT_FALSE(CoinsFlew()) << "no coins fly for remove-ads";
    auto queued = QueuedPurchases();
    ASSERT_EQ(queued.size(), 1u);
    // Remove-ads is queued like a coin pack, but with 0 coins.
    EXPECT_EQ(queued[0].coins, 0);
    auto reports = services.analytics.Find("event", "Purchase");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<std::string>(reports[0].parameters[1].value), "PlayMenu");
    EXPECT_EQ(std::get<std::string>(reports[0].parameters[3].value), "199");
}

TEST_F(IAPManagerTest, TheStarterPackGrantsItsCoinsAndItemWhichSurvivesARestart) {
    BuyFromShop(Bought("com.vexmoor.starterpack"));
    EXPECT_EQ(StateOf(208), ShopItemState::BOUGHT);
    // StateOf shows the item in the running game, while the stored ids are what a restart would
    // begin with. The grant must reach both.
    auto owned = StoredOwnedIds();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 208), owned.end());
    ASSERT_EQ(QueuedPurchases().size(), 1u);
    EXPECT_EQ(QueuedPurchases()[0].coins, 5000);
}

// A delivery with no BuyProductID before it is what a purchase left over from an earlier run looks
// like. It is granted and queued as usual, but nobody is waiting for it in this run, so the popup,
// the fly and the report stay away.
TEST_F(IAPManagerTest, APendingPurchaseDeliveredAtStartGrantsWithoutAPopupOrReport) {
    int balance = wallet().coins();
    EXPECT_EQ(services.store.Deliver(Bought("com.vexmoor.coins2")), StoreService::ProcessingResult::Complete);
    EXPECT_EQ(wallet().coins(), balance + 2700);
    EXPECT_FALSE(done->activeSelf());
    EXPECT_FALSE(CoinsFlew());
    EXPECT_TRUE(services.analytics.Find("event", "Purchase").empty());
    EXPECT_EQ(QueuedPurchases().size(), 1u);
}

// The receipt is well signed, but there is nothing to grant for this id. The answer is still
// Complete, since Pending would make the store keep the purchase and deliver it again.
TEST_F(IAPManagerTest, AnUnknownProductIsAcknowledgedAndGrantsNothing) {
    int balance = wallet().coins();
    EXPECT_EQ(services.store.Deliver(Bought("com.vexmoor.coins9")), StoreService::ProcessingResult::Complete);
    EXPECT_EQ(wallet().coins(), balance);
    EXPECT_TRUE(QueuedPurchases().empty());
}

TEST_F(IAPManagerTest, BeforeTheStoreHasStartedNothingOpensAndRestoreIsRefusedHere) {
    // SetUp has already let the store start, so the flag is set back by hand to get the state
    // before that.
    services.store.initialized = false;
    store->lastItemBought = Make("ShopButton");
    store->BuyProductID("com.vexmoor.coins1");
    EXPECT_FALSE(processing->activeSelf());
    // The button must be forgotten even though no purchase was opened; otherwise it would still be
    // set when the next delivery comes in.
    EXPECT_FALSE(store->lastItemBought);
    EXPECT_TRUE(services.store.purchases.empty());
    store->RestorePurchases();
    EXPECT_TRUE(Logged("RestorePurchases FAIL. Not initialized."));

    services.store.initialized = true;
    // The second refusal has another reason: the store is ready now, but the platform does not
    // support restoring. `restore` staying unset shows that the request did not reach the store.
    store->RestorePurchases();
    EXPECT_TRUE(Logged("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
    EXPECT_FALSE(services.store.restore);
}

TEST_F(IAPManagerTest, TheShopsCoinPacksGetTheirPricesWhenTheStoreStarts) {
    // The "unset" start value tells a callback that was not called from one that was called with
    // an empty price.
    std::string price1, price9 = "unset";
    store->shopItems = {{"com.vexmoor.coins1", [&](const std::string& p) { price1 = p; }},
                        {"com.vexmoor.coins9", [&](const std::string& p) { price9 = p; }}};
    // The store reports its start a second time, because the first report in SetUp came before the
    // shop items were there. The price callbacks run in answer to this one.
    services.store.ReportInitialized();
    EXPECT_EQ(price1, "1.99 EUR");
    EXPECT_EQ(price9, "unset") << "an entry without a product is skipped";
}

// The values include prices where floating point slips: 0.29 * 100 and 4.35 * 100 fall just below
// 29 and 435 as doubles, and cutting them would give 28 and 434. A missing fraction is filled up
// ("2" gives 200, "0.5" gives 50) and further digits are cut, not rounded ("9.999" gives 999). A
// comma or a minus sign gives "0".
TEST(PriceInCents, DecimalArithmetic) {
    struct Case {
        const char* price;
        const char* cents;
    };
    for (Case c : {Case{"1.99", "199"}, Case{"0.29", "29"}, Case{"4.35", "435"}, Case{"2", "200"}, Case{"0.5", "50"},
                   Case{"9.999", "999"}, Case{"1,99", "0"}, Case{"", "0"}, Case{"-1.00", "0"}})
        EXPECT_EQ(AnalyticsController::PriceInCents(c.price), c.cents) << c.price;
}

TEST_F(IAPManagerTest, TheRemoveAdsWindowOpensOnlyOncePricedAndARowWithoutAPriceCannotBeBought) {
    GameObject* holder = Make("RemoveAds");
    auto* w = holder->AddComponent<RemoveAdsWindow>();
    w->window = Make("Window");
    w->window->SetActive(false);
    // Builds one row of the window with its own label and button and adds it to the window's list.
    // The three rows made with it are a product with a price, one whose price is emptied below,
    // and one that the store does not list.
    auto row = [&](const std::string& sku) {
        GameObject* o = Make("Row");
        auto* item = o->AddComponent<IAPItemBehaviour>();
        item->android_sku = sku;
        item->priceTxt = o->AddComponent<Text>();
        item->buyButton = o->AddComponent<Button>();
        w->iaps.push_back(item);
        return item;
    };
    IAPItemBehaviour* removeAds = row("com.vexmoor.remove_ads");
    IAPItemBehaviour* coins = row("com.vexmoor.coins1");
    IAPItemBehaviour* unknown = row("com.vexmoor.coins9");
    services.store.products[1].localizedPriceString = "";  // coins1 has no price in this store

    services.store.initialized = false;
    // Asking for the window before the store is ready leaves it closed, as there are no prices to
    // show yet. The same call opens it once the store has started.
    w->ShowWindow(true);
    EXPECT_FALSE(w->window->activeSelf());

    services.store.initialized = true;
    w->ShowWindow(true);
    EXPECT_TRUE(w->window->activeSelf());
    EXPECT_EQ(removeAds->priceTxt->text, "1.99 EUR");
    EXPECT_TRUE(removeAds->buyButton->interactable);
    // A listed product without a price keeps its row, but the button is switched off so that it
    // cannot be bought.
    EXPECT_FALSE(coins->buyButton->interactable);
    EXPECT_EQ(unknown->priceTxt->text, "") << "a row the store does not list keeps its label";

    // The click goes through to the store with the id taken from the row's android_sku. The whole
    // list is compared, so the earlier steps must not have started a purchase of their own.
    removeAds->OnClickBuyItem();
    EXPECT_EQ(services.store.purchases, std::vector<std::string>{"com.vexmoor.remove_ads"});
    w->Later();
    EXPECT_FALSE(w->window->activeSelf());
}
