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

// The game's in-app purchases: registers the six products with the store, starts purchases and
// grants what was bought. A grant is a BUY_IAP save event with an upload; the store hears Complete
// only once that event is stored and the receipt's signature is good, so a purchase that could not
// be granted is delivered again. Persistent; without a store nothing can be bought.
class IAPManager : public Behaviour {
public:
    static inline InstanceSlot<IAPManager> instance;

    struct Product {
        const char* id;
        StoreProduct::Type type;
        int coins;  // granted by its BUY_IAP event
    };
    static const std::vector<Product>& Products();
    // The third dot-separated part of a product id ("coins1" of "com.vexmoor.coins1"); empty when none.
    static std::string KeyOf(const std::string& productId);

    // The button object that started the purchase, the origin of the coin fly; null when the purchase did
    // not come from a shop button or the starter-pack window (a purchase delivered at start).
    Ref<GameObject> lastItemBought;
    // Every store product id the shop's coin tab shows, with the label its price goes to.
    std::vector<std::pair<std::string, std::function<void(const std::string& price)>>> shopItems;

    // The coin fly of the done popup (count, from); set by the coin-fly effect when it exists.
    static inline std::function<void(int, const Ref<GameObject>&)> coinFly;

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
    // The grant of a product whose receipt was checked; false when its event could not be stored.
    bool Grant(const StoreProduct& product, const std::string& key, const std::string& token, const std::string& orderId);
    static bool PlatformRestores();
    const ReceiptVerifier* Verifier();

    std::unique_ptr<ReceiptVerifier> verifier_;
};
