#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/StoreCatalog.h"
#include "platform/services/StoreService.h"

class ReceiptSigner;

// The store of this machine: it sells the products of the local listing at its prices, signs each
// receipt with its own key, and keeps in a ledger (a 0600 JSON file in the data folder) the
// non-consumables owned and every purchase not yet answered Complete, so that none is lost across a
// restart. Register it with the engine (AddSystem): answers are delivered at the next frame.
// The settings can make every purchase fail, be cancelled, or stay pending until the next start.
class LocalStore : public StoreService, public EngineSystem {
public:
    static constexpr const char* kPrivateKeyFile = "store-key.pem";
    static constexpr const char* kPublicKeyFile = "store-key.pub.pem";
    static constexpr const char* kLedgerFile = "store-purchases.json";
    static constexpr const char* kStoreName = "LocalStore";
    static constexpr const char* kPackageName = "com.vexmoor.cloister";

    enum class Outcome { Complete, Fail, Cancel, Pending };

    struct Options {
        std::string catalogPath;
        std::string privateKeyPath;
        std::string publicKeyPath;
        std::string ledgerPath;
        Outcome outcome = Outcome::Complete;
    };
    // The listing in assets, the key and ledger in the data folder, the public key and the outcome
    // from the settings (an unknown outcome is logged and read as complete).
    static Options OptionsFromSettings();
    static std::optional<Outcome> ParseOutcome(const std::string& text);

    explicit LocalStore(Options options);
    ~LocalStore() override;

    void AddProduct(const std::string& productId, StoreProduct::Type type) override;
    void Initialize(Callbacks callbacks) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<StoreProduct> Products() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    void OnFrameBegin(float unscaledDt) override { queue_.RunPending(); }

    void SetOutcome(Outcome outcome) { options_.outcome = outcome; }

private:
    // A purchase in the ledger.
    struct Purchase {
        std::string productId;
        std::string transactionId;
        std::string receipt;
    };

    const StoreCatalog::Entry* Listed(const std::string& productId) const;
    StoreProduct ProductOf(const StoreCatalog::Entry& entry) const;
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    std::string MakeReceipt(const std::string& productId, const std::string& orderId) const;
    void Deliver(const std::string& transactionId);
    void Confirm(const std::string& transactionId);
    bool LoadLedger();
    bool SaveLedger();

    Options options_;
    std::vector<std::pair<std::string, StoreProduct::Type>> registered_;
    StoreCatalog catalog_;
    std::unique_ptr<ReceiptSigner> signer_;
    Callbacks callbacks_;
    std::vector<Purchase> owned_, pending_;
    MainThreadQueue queue_;
    bool initialized_ = false;
    bool purchaseInFlight_ = false;
};
