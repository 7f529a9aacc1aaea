#pragma once
#include <string>
#include <vector>

// One owned item of the store under "shop_data".
struct ShopItemSaveData {
    int id = 0;
};

// The owned items, stored under "shop_data" as {"items":[{"id":101},{"id":5}]}: in the order they
// were added, duplicates allowed.
struct ShopItemSaveDataPackage {
    std::vector<ShopItemSaveData> items;

    void AddItem(ShopItemSaveData record) { items.push_back(record); }
    std::string ToJSON() const;
    // "" and "{}" read as no items; false for a text that is not such a package.
    static bool FromJSON(const std::string& text, ShopItemSaveDataPackage& out);
};
