#pragma once
#include <string>

// One product of the store, as the store lists it.
struct StoreProduct {
    enum class Type { Consumable, NonConsumable };

    std::string id;               // the game's product id ("com.vexmoor.coins1")
    std::string storeSpecificId;  // the id inside the store
    Type type = Type::Consumable;
    std::string localizedPriceString;  // the price as the player sees it: "1.99 EUR"
    std::string localizedPrice;        // the price as an exact decimal with a dot: "1.99"
    std::string isoCurrencyCode;       // "EUR"
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;  // the signed receipt of its purchase (when hasReceipt)
    std::string transactionId;
};
