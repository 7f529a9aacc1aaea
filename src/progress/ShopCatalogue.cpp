/*
 * Reads the shop's items, escape rewards and extra-life prices from a JSON file and keeps one
 * catalogue for the whole game. Current() loads it on first use through Load and Parse, unless
 * SetCurrent has put one in place before. Parse builds a local catalogue, checks it step by step
 * and stops at the first problem with a message; Load puts the file's path in front of that
 * message. A catalogue that parses therefore holds the required items and a price for each route
 * and difficulty.
 */
#include "progress/ShopCatalogue.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/AssetPaths.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"

namespace {

// The ids the game's code names: the catalogue must hold them.
const int kRequiredIds[] = {0, 100, 101, 102, 103, 104, 105, 106, 202, 204, 205, 206, 207, 208};

bool sectionFrom(const std::string& s, ShopSectionType& out) {
    static const std::pair<const char*, ShopSectionType> names[] = {
        {"NUN", ShopSectionType::NUN}, {"PLAYER", ShopSectionType::PLAYER}, {"PROGRESS", ShopSectionType::PROGRESS},
        {"DECORATION", ShopSectionType::DECORATION}, {"COINS", ShopSectionType::COINS}};
    for (auto& [n, v] : names)
        if (s == n) {
            out = v;
            return true;
        }
    return false;
}

// Appends rows to `out` as it goes, so a failure can leave part of the list there; Parse passes in
// lists of its local catalogue, which it drops on failure. `where` opens each message so that it
// names the table at fault.
bool difficultyRows(const JsonValue& list, std::vector<EscapeByDifficulty>& out, const std::string& where,
                    std::string& error) {
    if (!list.IsArray()) {
        error = where + ": needs a list of {difficulty, currency}";
        return false;
    }
    for (const JsonValue& row : list.Elements()) {
        int d = row.GetInt("difficulty", -1);
        // Read as 64 bits so that the range check sees the real amount before it is narrowed to
        // int.
        const std::optional<int64_t> coins = row.Get("currency").IsInt() ? row.Get("currency").TryLong() : std::nullopt;
        if (d < 0 || d > 4 || !coins) {
            error = where + ": a row needs difficulty 0..4 and whole coins";
            return false;
        }
        if (*coins < 0 || *coins > ShopCatalogue::kMaxRowCoins) {
            error = where + " difficulty " + std::to_string(d) + ": currency " + std::to_string(*coins) +
                    " must be whole coins from 0 to " + std::to_string(ShopCatalogue::kMaxRowCoins);
            return false;
        }
        out.push_back({static_cast<Difficulty>(d), static_cast<int>(*coins)});
    }
    return true;
}

// A function-local static is built at the first call, so it exists whenever a static initialiser
// or the reset reaches for it.
std::optional<ShopCatalogue>& current() {
    static std::optional<ShopCatalogue> c;
    return c;
}
// After a reset the next Current() reads the file again, and references handed out earlier are no
// longer valid.
const bool registered = StaticState::Register([] { current().reset(); });

}  // namespace

void ShopCatalogue::SetCurrent(ShopCatalogue c) { current() = std::move(c); }

// A failed load is logged once and an empty catalogue is kept, so later calls neither retry nor
// log; callers must cope with finding no items.
const ShopCatalogue& ShopCatalogue::Current() {
    if (!current()) {
        ShopCatalogue c;
        std::string error;
        if (!Load(DefaultPath(), c, error)) Log::Error("ShopCatalogue", error);
        current() = std::move(c);
    }
    return *current();
}

std::string ShopCatalogue::DefaultPath() { return AssetPaths::File("shop/catalogue.json"); }

bool ShopCatalogue::Load(const std::string& path, ShopCatalogue& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the shop catalogue " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ShopCatalogue::Parse(const std::string& text, ShopCatalogue& out, std::string& error) {
    ShopCatalogue c;
    JsonValue root = JsonReader::Parse(text);
    if (!root.IsObject()) {
        error = "not a JSON object" + (root.Error().empty() ? std::string() : " (" + root.Error() + ")");
        return false;
    }
    JsonValue items = root.Get("items");
    if (!items.IsArray() || items.Size() == 0) {
        error = "\"items\" must be a non-empty list";
        return false;
    }
    // Filled while the items are read, then used by the dependency, required-id and old-data
    // checks below.
    std::set<int> ids;
    for (size_t i = 0; i < items.Size(); ++i) {
        JsonValue e = items.At(i);
        // Messages name the item by its position, counted from 0, until its id is known.
        std::string where = "item " + std::to_string(i);
        if (!e.Get("id").IsInt()) {
            error = where + ": needs a whole-number \"id\"";
            return false;
        }
        ShopItemData d;
        d.id = e.GetInt("id");
        where = "item " + std::to_string(d.id);
        // insert reports false in `second` when the id is already in the set.
        if (!ids.insert(d.id).second) {
            error = where + ": the id is used twice";
            return false;
        }
        d.name = e.GetString("name");
        d.descriptionKey = e.GetString("descriptionKey");
        d.lockedMsgKey = e.GetString("lockedMsgKey");
        if (d.name.empty()) {
            error = where + ": needs a \"name\" term";
            return false;
        }
        if (!sectionFrom(e.GetString("section"), d.section)) {
            error = where + ": \"section\" must be NUN, PLAYER, PROGRESS, DECORATION or COINS";
            return false;
        }
        // The default of -1 makes a missing price fail the check below, while 0 is a valid price.
        d.price = e.GetInt("price", -1);
        if (!e.Get("price").IsInt() || d.price < 0) {
            error = where + ": \"price\" must be whole coins, 0 or more";
            return false;
        }
        d.icon = e.GetString("icon");
        d.needToBeInstantiated = e.GetBool("needToBeInstantiated", true);
        d.hasOtherItemDependency = e.GetBool("hasOtherItemDependency", false);
        d.dependencyItemID = e.GetInt("dependencyItemID", 0);
        d.orderID = e.GetInt("orderID", 999);
        c.shopItems.push_back(d);
    }
    // Runs after all items are read, so an item may depend on one listed later.
    for (const auto& d : c.shopItems) {
        if (d.hasOtherItemDependency && !ids.count(d.dependencyItemID)) {
            error = "item " + std::to_string(d.id) + ": depends on item " + std::to_string(d.dependencyItemID) +
                    ", which the catalogue lacks";
            return false;
        }
    }
    for (int id : kRequiredIds) {
        if (!ids.count(id)) {
            error = "the catalogue lacks item " + std::to_string(id) + ", which the game needs";
            return false;
        }
    }
    // The check above has already made sure that item 0 exists.
    for (const auto& d : c.shopItems)
        if (d.id == 0 && d.section != ShopSectionType::NUN) {
            error = "item 0 (the nun's default look) must be in the NUN section";
            return false;
        }

    for (const JsonValue& row : root.Get("escapeRewards").Elements()) {
        int type = row.GetInt("type", -1);
        if (type < 0 || type > 2) {
            error = "escapeRewards: a row needs a route type 0..2";
            return false;
        }
        RewardByEscape r;
        r.type = static_cast<EscapeOption>(type);
        if (!difficultyRows(row.Get("mode"), r.mode, "escapeRewards route " + std::to_string(type), error))
            return false;
        c.escapeRewards.push_back(r);
    }
    // Every route pays at every difficulty, and every difficulty prices the extra life.
    for (int type = 0; type <= 2; ++type) {
        for (int d = 0; d <= 4; ++d) {
            // Looks through all entries of the route, so its rows may be spread over several. If
            // route 1 has rows for 0, 1, 2 and 4 only, the message names route 1, difficulty 3.
            bool found = false;
            for (auto& r : c.escapeRewards)
                if (static_cast<int>(r.type) == type)
                    for (auto& m : r.mode) found |= static_cast<int>(m.difficulty) == d;
            if (!found) {
                error = "escapeRewards: route " + std::to_string(type) + " has no reward for difficulty " +
                        std::to_string(d);
                return false;
            }
        }
    }
    if (!difficultyRows(root.Get("extraLifePrices"), c.extraLifePrices, "extraLifePrices", error)) return false;
    for (int d = 0; d <= 4; ++d) {
        bool found = false;
        for (auto& m : c.extraLifePrices) found |= static_cast<int>(m.difficulty) == d;
        if (!found) {
            error = "extraLifePrices: no price for difficulty " + std::to_string(d);
            return false;
        }
    }
    // No coverage check follows, so an empty list passes.
    for (const JsonValue& row : root.Get("oldDataItems").Elements()) {
        OldDataItem o{row.GetInt("itemID"), row.GetString("saveName")};
        if (o.saveName.empty() || !ids.count(o.itemID)) {
            error = "oldDataItems: a row needs a saveName and an itemID of the catalogue";
            return false;
        }
        c.oldDataItems.push_back(o);
    }
    // The only write to `out`: on any failure the caller's catalogue stays as it was.
    out = std::move(c);
    return true;
}
