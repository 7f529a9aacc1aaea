#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: a completed store purchase: product, coins granted, receipt ("" without one).
struct BuyIAPSaveEvent {
    std::string productId;
    int coins = 0;
    std::string purchaseToken;
    std::string orderId;

    BuyIAPSaveEvent() = default;
    BuyIAPSaveEvent(std::string productId_, int coins_, std::string orderId_, std::string purchaseToken_) : productId(std::move(productId_)), coins(coins_), purchaseToken(std::move(purchaseToken_)), orderId(std::move(orderId_)) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static BuyIAPSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        BuyIAPSaveEvent r;
        r.productId = v.GetString("productId");
        r.coins = v.GetInt("coins");
        r.purchaseToken = v.GetString("purchaseToken");
        r.orderId = v.GetString("orderId");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("productId").String(productId);
        w.Key("coins").Int(coins);
        w.Key("purchaseToken").String(purchaseToken);
        w.Key("orderId").String(orderId);
    }
};
