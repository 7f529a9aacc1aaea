#pragma once
#include <string>
#include <vector>

#include "progress/EscapeByDifficulty.h"
#include "progress/OldDataItem.h"
#include "progress/RewardByEscape.h"
#include "progress/ShopItemData.h"

// The shop's data file (assets/shop/catalogue.json): the items, the escape rewards, the extra-life
// prices and the old version's purchase keys. A file that breaks a rule is refused whole, with a
// message naming the entry, so the game never runs with a half-empty shop.
struct ShopCatalogue {
    // An escape's reward and an extra life's price lie from 0 to this many coins: far above what a run
    // pays or costs, and far below what would overflow a balance it is added to or taken from.
    static constexpr int kMaxRowCoins = 1000000;

    std::vector<ShopItemData> shopItems;
    std::vector<RewardByEscape> escapeRewards;
    std::vector<EscapeByDifficulty> extraLifePrices;
    std::vector<OldDataItem> oldDataItems;

    static bool Parse(const std::string& text, ShopCatalogue& out, std::string& error);
    static bool Load(const std::string& path, ShopCatalogue& out, std::string& error);
    static std::string DefaultPath();

    // The catalogue the shop starts with. The program loads and checks it before the first scene;
    // without one, the default file is loaded (and a failure logged) when the shop first asks.
    static void SetCurrent(ShopCatalogue c);
    static const ShopCatalogue& Current();
};
