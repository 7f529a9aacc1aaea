#pragma once
#include <cstdint>
#include <string>

// The store's order inside a receipt.
struct JsonData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    int64_t purchaseTime = 0;  // ms since 1970, UTC
    int purchaseState = 0;
    std::string purchaseToken;

    static JsonData FromJson(const std::string& text);
};

// The signed part of a receipt: the order as JSON text and the store's signature over exactly it.
struct PayloadData {
    ::JsonData JsonData;
    std::string signature;
    std::string json;

    static PayloadData FromJson(const std::string& text);
};

// A store receipt, as the store hands it over with a purchase. Unreadable text gives empty fields.
struct GooglePurchase {
    ::PayloadData PayloadData;
    std::string Store;
    std::string TransactionID;
    std::string Payload;

    static GooglePurchase FromJson(const std::string& text);
};
