#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: a completed store purchase: product, coins granted, receipt ("" without one).
struct BuyIAPSaveEvent {
    std::string productId;
    int coins = 0;
    std::string purchaseToken;
    std::string orderId;

    BuyIAPSaveEvent() = default;
    BuyIAPSaveEvent(std::string productId_, int coins_, std::string orderId_, std::string purchaseToken_) : productId(std::move(productId_)), coins(coins_), purchaseToken(std::move(purchaseToken_)), orderId(std::move(orderId_)) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("productId", r.productId);
        v("coins", r.coins);
        v("purchaseToken", r.purchaseToken);
        v("orderId", r.orderId);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static BuyIAPSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<BuyIAPSaveEvent>(text); }
};
