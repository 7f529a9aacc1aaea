#pragma once
#include <string>
#include <vector>

#include "platform/services/StoreService.h"

// The store for tests: the products are the test's, and the test answers initialisation and
// purchases (Deliver, FailPurchase) when it chooses; the game's answers are recorded.
class ScriptedStore : public StoreService {
public:
    void AddProduct(const std::string& productId, StoreProduct::Type type) override { registered.emplace_back(productId, type); }
    void Initialize(Callbacks c) override {
        callbacks = std::move(c);
        ++initializeCalls;
    }
    bool IsInitialized() const override { return initialized; }
    std::vector<StoreProduct> Products() const override { return initialized ? products : std::vector<StoreProduct>{}; }
    void InitiatePurchase(const std::string& productId) override { purchases.push_back(productId); }
    void ConfirmPendingPurchase(const std::string& productId) override { confirmed.push_back(productId); }
    void RestoreTransactions(std::function<void(bool)> done) override { restore = std::move(done); }

    void ReportInitialized() {
        initialized = true;
        if (callbacks.initialized) callbacks.initialized();
    }
    void ReportInitializeFailed(InitializationFailureReason reason) {
        if (callbacks.initializeFailed) callbacks.initializeFailed(reason);
    }
    // Delivers a purchase of `product` and records the game's answer.
    ProcessingResult Deliver(const StoreProduct& product) {
        ProcessingResult r = callbacks.processPurchase ? callbacks.processPurchase(product) : ProcessingResult::Pending;
        answers.push_back(r);
        return r;
    }
    void FailPurchase(const StoreProduct& product, PurchaseFailureReason reason) {
        if (callbacks.purchaseFailed) callbacks.purchaseFailed(product, reason);
    }
    // The listed product with that id, or a bare one.
    StoreProduct Product(const std::string& id) const {
        for (const auto& p : products)
            if (p.id == id) return p;
        StoreProduct p;
        p.id = p.storeSpecificId = id;
        return p;
    }

    bool initialized = false;
    int initializeCalls = 0;
    std::vector<StoreProduct> products;
    std::vector<std::pair<std::string, StoreProduct::Type>> registered;
    std::vector<std::string> purchases, confirmed;
    std::vector<ProcessingResult> answers;
    std::function<void(bool)> restore;
    Callbacks callbacks;
};
