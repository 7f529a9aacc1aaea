/*
 * Sells the game's products through the store service and grants each paid order once. Awake
 * registers the products and callbacks; when the store is ready, its prices go to the shop items
 * and the starter pack. A delivered purchase runs through ProcessPurchase, which checks the
 * receipt's signature, the order's fields and that progress can be saved, and then lets Grant
 * write it. The answer decides what follows: Pending leaves the purchase with the store for
 * another delivery, Complete lets it go. The order ids kept in PlayerPrefs make a repeated
 * delivery harmless.
 */
#include "services/IAPManager.h"

#include <algorithm>

#include "meta/StarterPackManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/services/ReceiptVerifier.h"
#include "platform/services/ServicePorts.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/LedgerWrite.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/ShopManager.h"
#include "screens/GameUIController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "services/GooglePurchase.h"
#include "services/IAPHelperWindow.h"

namespace {
constexpr const char* kLog = "IAPManager";
using Result = StoreService::ProcessingResult;

// The popup component also clears lastItemBought here, so a later delivery is not taken for the
// purchase that just failed.
void ShowFailed() {
    if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->OnPurchaseFailed();
}

// The ids of the orders granted on this install, oldest first. A missing key reads as "[]" and
// gives an empty list; entries that are not strings are skipped.
std::vector<std::string> grantedOrders() {
    std::vector<std::string> ids;
    JsonValue list = JsonReader::Parse(PlayerPrefs::GetString(IAPManager::grantedOrdersKey, "[]"));
    for (const JsonValue& id : list.Elements())
        if (id.IsString()) ids.push_back(id.AsString());
    return ids;
}

// Replaces the whole list, so the caller passes the old ids along with the new one. The result of
// the write is handed back because Grant must not commit an order without its mark.
bool storeGrantedOrders(const std::vector<std::string>& ids) {
    JsonWriter w;
    w.BeginArray();
    for (const std::string& id : ids) w.String(id);
    w.EndArray();
    return PlayerPrefs::SetString(IAPManager::grantedOrdersKey, w.ToString());
}
}  // namespace

// Each row holds the store id, the type, the coins and the shop item. Zero coins for remove_ads is
// no gap: its effect comes from its key in Grant. The table is static, so the pointers that Find
// returns stay valid for the whole run.
const std::vector<IAPManager::Product>& IAPManager::Products() {
    static const std::vector<Product> products = {
        {"com.vexmoor.remove_ads", StoreProduct::Type::NonConsumable, 0, kNoItem},
        {"com.vexmoor.coins1", StoreProduct::Type::Consumable, 500, kNoItem},
        {"com.vexmoor.coins2", StoreProduct::Type::Consumable, 2700, kNoItem},
        {"com.vexmoor.coins3", StoreProduct::Type::Consumable, 10500, kNoItem},
        {"com.vexmoor.coins4", StoreProduct::Type::Consumable, 32000, kNoItem},
        {"com.vexmoor.starterpack", StoreProduct::Type::NonConsumable, 5000, 208},
    };
    return products;
}

const IAPManager::Product* IAPManager::Find(const std::string& productId) {
    for (const Product& p : Products())
        if (productId == p.id) return &p;
    return nullptr;
}

// Gives 208 for the starter pack. kNoItem means either that the product brings no item or that the
// id is not listed.
int IAPManager::ItemOf(const std::string& productId) {
    const Product* p = Find(productId);
    return p ? p->item : kNoItem;
}

bool IAPManager::WasGranted(const std::string& orderId) {
    std::vector<std::string> ids = grantedOrders();
    return std::find(ids.begin(), ids.end(), orderId) != ids.end();
}

// The third dotted part of a product id: "com.vexmoor.remove_ads" has dots at 3 and 11, so the key
// starts at 12 and is "remove_ads". A fourth part is cut off: "com.vexmoor.coins1.x" gives
// "coins1". With fewer than two dots the key is empty. Grant and ProcessPurchase compare these
// keys, so renaming a product changes what it does.
std::string IAPManager::KeyOf(const std::string& productId) {
    size_t first = productId.find('.');
    if (first == std::string::npos) return {};
    size_t second = productId.find('.', first + 1);
    if (second == std::string::npos) return {};
    size_t end = productId.find('.', second + 1);
    return productId.substr(second + 1, end == std::string::npos ? std::string::npos : end - second - 1);
}

// Asked for anew at each use, and null when the run has no store service. Code that calls through
// it directly first checks IsInitialized, which covers the null.
StoreService* IAPManager::Store() { return ServicePorts::Current().store; }

IAPManager::IAPManager() = default;
IAPManager::~IAPManager() = default;

void IAPManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    Log::Debug(kLog, "INITIALIZE PURCHASING");
    StoreService* store = Store();
    if (!store) {
        Log::Debug(kLog, "no store service; nothing can be bought this run");
        return;
    }
    if (store->IsInitialized()) return;
    for (const Product& p : Products()) store->AddProduct(p.id, p.type);
    // The callbacks hold a Ref and test it at each call, because the store may answer after this
    // component is gone.
    Ref<IAPManager> self = this;
    StoreService::Callbacks callbacks;
    callbacks.initialized = [self] {
        if (self) self->OnInitialized();
    };
    callbacks.initializeFailed = [self](StoreService::InitializationFailureReason reason) {
        if (self) self->OnInitializeFailed(reason);
    };
    // Without the manager nothing can be granted: the store keeps the purchase for the next start.
    callbacks.processPurchase = [self](const StoreProduct& product) {
        return self ? self->ProcessPurchase(product) : Result::Pending;
    };
    callbacks.purchaseFailed = [self](const StoreProduct& product, StoreService::PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    store->Initialize(std::move(callbacks));
}

// A verifier given before the first receipt is used instead of the key file. Passing null makes
// the next receipt read the file again.
void IAPManager::UseReceiptKey(std::unique_ptr<ReceiptVerifier> verifier) { verifier_ = std::move(verifier); }

// The manager keeps ownership of the result. After a failed read verifier_ stays null, so the next
// receipt tries the file again; on null the caller has to refuse the receipt.
const ReceiptVerifier* IAPManager::Verifier() {
    // Read at the first receipt: the store of this machine writes its key when it first starts.
    if (!verifier_) {
        std::string error;
        verifier_ = ReceiptVerifier::FromPemFile(ReceiptVerifier::PublicKeyPathFromSettings(), &error);
        if (!verifier_) Log::Error(kLog, "no store key to check receipts with (" + error + "); the purchase stays with the store");
    }
    return verifier_.get();
}

bool IAPManager::IsInitialized() const {
    StoreService* store = Store();
    return store && store->IsInitialized();
}

std::vector<StoreProduct> IAPManager::available_products() const {
    StoreService* store = Store();
    return store ? store->Products() : std::vector<StoreProduct>{};
}

void IAPManager::OnInitialized() {
    Log::Debug(kLog, "OnInitializeSuccess");
    std::vector<StoreProduct> products = available_products();
    // Each entry pairs a product id with the function that takes its price text. An id the store
    // does not offer gets no call and keeps what it shows.
    for (auto& [bundleName, loadPrice] : shopItems) {
        for (const StoreProduct& p : products)
            if (p.id == bundleName && loadPrice) loadPrice(p.localizedPriceString);
    }
    if (StarterPackManager* pack = StarterPackManager::instance) {
        std::string packPrice, comparedPrice;
        // Stays false when the store does not list the pack at all, so a missing pack counts as
        // already bought, just like one that can no longer be purchased.
        bool packOnSale = false;
        for (const StoreProduct& p : products) {
            if (p.id == "com.vexmoor.starterpack") {
                packPrice = p.localizedPriceString;
                packOnSale = p.availableToPurchase;
            }
            if (p.id == "com.vexmoor.coins3") comparedPrice = p.localizedPriceString;
        }
        // Prices and the bought flag are set first, so that CheckAvailability runs with the
        // store's answer in place.
        pack->UpdateRealPrices(packPrice, comparedPrice);
        pack->alreadyBought = !packOnSale;
        pack->CheckAvailability();
    }
}

void IAPManager::OnInitializeFailed(StoreService::InitializationFailureReason reason) {
    Log::Debug(kLog, std::string("OnInitializeFailed InitializationFailureReason:") + StoreService::ReasonName(reason));
    // Without a store the offer goes off for this run.
    if (StarterPackManager* pack = StarterPackManager::instance) {
        pack->error = true;
        pack->CheckAvailability();
    }
}

// Only starts the purchase. The outcome comes later, through ProcessPurchase or OnPurchaseFailed,
// and both take the processing popup down again.
void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        // No purchase follows, so the item must not stay behind and make a later delivery look
        // like it came from the shop.
        lastItemBought = nullptr;
        Log::Debug(kLog, "BuyProductID FAIL. Not initialized.");
        return;
    }
    // Shown before the store is asked: a store that answers at once would hide the popup first and
    // then have it put up for good.
    if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->ShowProcessing(true);
    Store()->InitiatePurchase(productId);
}

// Called by the store for new purchases and for ones it still holds, so it must cope with the same
// order twice. Each refusal returns before anything is written. Pending answers the cases that a
// later delivery can mend, such as a missing receipt, an unpaid order or a failed save; Complete
// answers an empty or unlisted id and an order granted now or earlier.
StoreService::ProcessingResult IAPManager::ProcessPurchase(const StoreProduct& p) {
    if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->ShowProcessing(false);
    if (!IsInitialized()) {
        ShowFailed();
        return Result::Pending;
    }
    if (p.id.empty()) {
        Log::Debug(kLog, "Attempted to process purchasewith unknown product. Ignoring");
        ShowFailed();
        return Result::Complete;
    }
    if (!p.hasReceipt || p.receipt.empty()) {
        // Nothing to grant by, and nothing the player paid for may be lost: the store keeps it.
        Log::Debug(kLog, "Attempted to process purchase with no receipt: ignoring");
        ShowFailed();
        return Result::Pending;
    }
    Log::Debug(kLog, "Processing transaction: " + p.transactionId);
    const std::string key = KeyOf(p.id);
    if (!Find(p.id)) {
        Log::Debug(kLog, "purchase of " + p.id + " is none of the game's products; nothing granted");
        return Result::Complete;
    }

    GooglePurchase receipt = GooglePurchase::FromJson(p.receipt);
    const ReceiptVerifier* verifier = Verifier();
    if (!verifier || !verifier->Verify(receipt.PayloadData.json, receipt.PayloadData.signature)) {
        // Kept with the store: a receipt that does not verify grants nothing, but a key set up
        // wrongly must not cost the player the purchase.
        Log::Debug(kLog, "the receipt of " + p.id + " does not verify; nothing granted");
        ShowFailed();
        return Result::Pending;
    }
    // The order is parsed from the very text whose signature was just checked. The receipt's Store
    // and TransactionID lie outside that text, so nothing here is decided by them.
    const JsonData& order = receipt.PayloadData.JsonData;
    if (std::string why = RefusalOf(order, p); !why.empty()) {
        // Kept with the store: an order not (yet) paid may be paid later.
        Log::Debug(kLog, why + "; nothing granted");
        ShowFailed();
        return Result::Pending;
    }
    // The token is a secret of the purchase: the log shows only the order.
    Log::Debug(kLog, "Token = ***, OrderID = " + order.orderId);
    if (PlayerPrefs::fellBackToMemory()) {
        // A grant now would be gone at exit while the store counts the purchase as delivered: the
        // store keeps it until a start that can save.
        Log::Error(kLog, "the purchase of " + p.id + " is left with the store: progress cannot be saved in this run");
        ShowFailed();
        return Result::Pending;
    }

    switch (Grant(p, key, order.purchaseToken, order.orderId)) {
        case GrantResult::NotStored:
            ShowFailed();
            return Result::Pending;
        case GrantResult::AlreadyGranted:
            // Delivered again (its Complete was not recorded): the store may forget it now.
            Log::Debug(kLog, "order " + order.orderId + " was granted already; answered Complete without a grant");
            // No popup and no report follow for a repeat, so the waiting item is dropped here
            // instead of by the done popup.
            lastItemBought = nullptr;
            return Result::Complete;
        case GrantResult::Granted: break;
    }
    // Grant has already reported this one through OnRemoveAds; going on would report it a second
    // time as a shop purchase.
    if (key == "remove_ads") return Result::Complete;
    // Set only when a shop item is waiting for its purchase; one that the store delivers by itself
    // is granted without popup or report. OnPurchaseCompleted clears the field, so the report
    // shares this block and has no test of its own. A price of "1.99" is reported as "199".
    if (lastItemBought) {
        if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->OnPurchaseCompleted();
        if (AnalyticsController* analytics = AnalyticsController::instance)
            analytics->OnPurchase(GameUIController::instance ? "Store_InGame" : "Store_MainMenu", p.id,
                                  AnalyticsController::PriceInCents(p.localizedPrice), p.isoCurrencyCode);
    }
    return Result::Complete;
}

// Gives the reason against a grant as log text, or an empty string when there is none. The
// signature only shows that the store issued the order; these checks tie it to this product and
// this game. Without the first one, a receipt for coins1 delivered as coins4 would turn a payment
// for 500 coins into 32000.
std::string IAPManager::RefusalOf(const JsonData& order, const StoreProduct& p) {
    if (order.productId != p.id) return "the receipt is for " + order.productId + ", not " + p.id;
    if (order.packageName != kPackageName) return "the receipt is for the package \"" + order.packageName + "\", not the game's";
    if (order.purchaseState != kPurchased)
        return "the order of " + p.id + " is not paid (purchase state " + std::to_string(order.purchaseState) + ")";
    // Without its order id a second delivery could not be told from a new purchase.
    if (order.orderId.empty()) return "the receipt of " + p.id + " has no order id";
    return {};
}

// Writes a checked order into the save and then sets off its effects. The order must have passed
// the signature check and RefusalOf, since neither is repeated here. NotStored means the caller
// has to answer Pending, or the player would lose the purchase.
IAPManager::GrantResult IAPManager::Grant(const StoreProduct& p, const std::string& key, const std::string& token,
                                          const std::string& orderId) {
    const Product* listed = Find(p.id);
    DataSyncController* sync = DataSyncController::instance;
    if (!sync || !listed) {
        Log::Debug(kLog, "no save queue; the purchase of " + p.id + " stays with the store");
        return GrantResult::NotStored;
    }
    std::vector<std::string> granted = grantedOrders();
    // Looked up before anything is written, so a second delivery adds neither an event nor coins.
    if (std::find(granted.begin(), granted.end(), orderId) != granted.end()) return GrantResult::AlreadyGranted;
    {
        // The event, the order's mark and the pack's item reach the file together or not at all, so a
        // kill at any point leaves either no grant (delivered again) or a grant that is known.
        LedgerWrite write;
        // The coins come from the game's own table, not from the receipt: coins2 is always 2700.
        // An event is written for remove_ads too, with 0 coins.
        LocalSaveDataEvent e(DataEventType::BUY_IAP, BuyIAPSaveEvent(p.id, listed->coins, orderId, token).ToJSON());
        bool stored = sync->AddNewEvent(e, true);
        granted.push_back(orderId);
        // The mark is written only after the event was taken. A mark without its event would turn
        // the next delivery into AlreadyGranted, and the coins would never come.
        stored = stored && storeGrantedOrders(granted);
        // Owned like every purchase, so the pack's item survives a restart.
        if (stored && listed->item != kNoItem && ShopManager::instance) ShopManager::instance->ReapplyPurchase(listed->item);
        // After a failed step Commit is not called, and the block is left with the write
        // uncommitted.
        if (!stored || !write.Commit()) {
            Log::Debug(kLog, "the purchase of " + p.id + " could not be stored; it stays with the store");
            return GrantResult::NotStored;
        }
    }
    // Run only after the commit, so adverts do not go off and the pack does not close for a
    // purchase that was not saved. The coin products need no branch, as their coins travel in the
    // event.
    if (key == "remove_ads") {
        if (AdsManager* ads = AdsManager::instance) ads->OnPayRemoveAds();
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnRemoveAds(p);
    } else if (key == "starterpack") {
        if (StarterPackManager* pack = StarterPackManager::instance) pack->OnBought();
    }
    return GrantResult::Granted;
}

// The store ended the purchase without a receipt, so there is nothing to grant or to answer; only
// the popups change.
void IAPManager::OnPurchaseFailed(const StoreProduct& product, StoreService::PurchaseFailureReason reason) {
    Log::Debug(kLog, "OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                         "', PurchaseFailureReason: " + StoreService::ReasonName(reason));
    ShowFailed();
    if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->ShowProcessing(false);
}

// The platform names of iOS and macOS. Elsewhere RestorePurchases stops here, before any popup
// goes up.
bool IAPManager::PlatformRestores() {
    const std::string platform = DeviceInfo::platform();
    return platform == "IPhonePlayer" || platform == "OSXPlayer";
}

void IAPManager::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Debug(kLog, "RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (!PlatformRestores()) {
        Log::Debug(kLog, "RestorePurchases FAIL. Not supported on this platform. Current = " + DeviceInfo::platform());
        return;
    }
    Log::Debug(kLog, "RestorePurchases started ...");
    if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->ShowRestoringPurchasesWindow();
    // The result only tells how the restore ended and grants nothing. The callback captures
    // nothing and looks the popups up again, so it does not depend on this manager still being
    // there; the window closes on success and failure alike.
    Store()->RestoreTransactions([](bool result) {
        Log::Debug(kLog, std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                             ". If no further messages, no purchases available to restore.");
        if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->HideRestoringPurchasesWindow();
    });
}
