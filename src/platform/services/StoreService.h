#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/StoreProduct.h"

// The store purchasing service. The game registers its products, initialises, reads the product
// list, starts purchases and answers each delivered purchase. Every callback comes on the main
// thread, during a frame.
class StoreService {
public:
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown
    };
    // The game's answer to a delivered purchase: Complete once it is granted and stored; Pending
    // keeps it with the store, which delivers it again at the next initialisation.
    enum class ProcessingResult { Complete, Pending };

    struct Callbacks {
        std::function<void()> initialized;
        std::function<void(InitializationFailureReason)> initializeFailed;
        std::function<ProcessingResult(const StoreProduct&)> processPurchase;
        std::function<void(const StoreProduct&, PurchaseFailureReason)> purchaseFailed;
    };

    virtual ~StoreService() = default;

    virtual void AddProduct(const std::string& productId, StoreProduct::Type type) = 0;
    // Answers with initialized or initializeFailed; purchases left pending earlier are delivered
    // after initialized.
    virtual void Initialize(Callbacks callbacks) = 0;
    virtual bool IsInitialized() const = 0;
    // The registered products the store knows, with prices; empty until initialised.
    virtual std::vector<StoreProduct> Products() const = 0;
    // Answers with processPurchase or purchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase the game answered Pending earlier.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    // Restores the non-consumables owned on this account (a store that keeps them across installs);
    // the callback says whether the restore ran.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;

    static const char* ReasonName(InitializationFailureReason reason);
    static const char* ReasonName(PurchaseFailureReason reason);
};
