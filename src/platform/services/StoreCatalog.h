#pragma once
#include <string>
#include <vector>

#include "platform/services/StoreProduct.h"

// The local store's listing: assets/store/products.json, {"products":[{"id", "type" ("Consumable" or
// "NonConsumable"), "title", "price" (decimal text with a dot, at most two decimals), "currency"
// (three capital letters)}]}. An entry that breaks the form is left out with an error line.
struct StoreCatalog {
    struct Entry {
        std::string id;
        StoreProduct::Type type = StoreProduct::Type::Consumable;
        std::string title;
        std::string price;
        std::string currency;
    };

    std::vector<Entry> entries;

    // Empty when the file is missing or is not a listing (with an error line).
    static StoreCatalog Load(const std::string& path);
    static StoreCatalog Parse(const std::string& text);
    static std::string DefaultPath();

    const Entry* Find(const std::string& id) const;
    static bool IsPrice(const std::string& text);
};
