#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/services/StoreService.h"

class GameObject;
class ReceiptVerifier;
struct JsonData;

// The game's in-app purchases: registers the six products with the store, starts purchases and
// grants what was bought. A grant is a BUY_IAP save event with an upload; the store hears Complete
// only once that event is stored and the receipt's signature is good, so a purchase that could not
// be granted is delivered again. Each order is granted once: its id is stored with the grant, and an
// order delivered again is answered Complete without a second grant. While the preferences live in
// memory (the data folder cannot be written) nothing is granted and the store keeps the purchase.
// Persistent; without a store nothing can be bought.
class IAPManager : public Behaviour {
public:
    static inline InstanceSlot<IAPManager> instance;

    // The game's package on the store: a receipt for another package grants nothing.
    static constexpr const char* kPackageName = "com.vexmoor.cloister";
    // The preference that remembers every store order granted (a JSON list of order ids), so that
    // an order delivered again is answered Complete without being granted twice.
    static constexpr const char* grantedOrdersKey = "iap_granted_orders";
    static constexpr int kPurchased = 0;  // a receipt's purchaseState when the order is paid
    static constexpr int kNoItem = -1;

    struct Product {
        const char* id;
        StoreProduct::Type type;
        int coins;  // granted by its BUY_IAP event
        int item;   // the shop item it makes owned, kNoItem for none
    };
    static const std::vector<Product>& Products();
    static const Product* Find(const std::string& productId);
    // The shop item a store product makes owned (the starter pack's 208), kNoItem for none.
    static int ItemOf(const std::string& productId);
    // The third dot-separated part of a product id ("coins1" of "com.vexmoor.coins1"); empty when none.
    static std::string KeyOf(const std::string& productId);
    // Whether the order was granted already (by this install, in any earlier run).
    static bool WasGranted(const std::string& orderId);

    // The button object that started the purchase, the origin of the coin fly; null when the purchase did
    // not come from a shop button or the starter-pack window (a purchase delivered at start).
    Ref<GameObject> lastItemBought;
    // Every store product id the shop's coin tab shows, with the label its price goes to.
    std::vector<std::pair<std::string, std::function<void(const std::string& price)>>> shopItems;

    bool IsInitialized() const;
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    std::vector<StoreProduct> available_products() const;
    // The key receipts are checked with (the settings' store key by default).
    void UseReceiptKey(std::unique_ptr<ReceiptVerifier> verifier);

    // The store's callbacks.
    void OnInitialized();
    void OnInitializeFailed(StoreService::InitializationFailureReason reason);
    StoreService::ProcessingResult ProcessPurchase(const StoreProduct& product);
    void OnPurchaseFailed(const StoreProduct& product, StoreService::PurchaseFailureReason reason);

    void Awake() override;
    IAPManager();
    ~IAPManager() override;

private:
    static StoreService* Store();
    enum class GrantResult { Granted, AlreadyGranted, NotStored };
    // The grant of a product whose receipt was checked: its event, the order id among the granted
    // ones and any owned item, in one ledger write.
    GrantResult Grant(const StoreProduct& product, const std::string& key, const std::string& token, const std::string& orderId);
    // Why a verified receipt grants nothing ("" when it may be granted).
    static std::string RefusalOf(const JsonData& order, const StoreProduct& product);
    static bool PlatformRestores();
    const ReceiptVerifier* Verifier();

    std::unique_ptr<ReceiptVerifier> verifier_;
};
