#pragma once
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/render/TextLabel.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "RouteWorld.h"

// The puzzles' routes: a returning player whose store already owns the chapters he completed (their shop
// items, as the pedestal granted them) and the bunker's opening, so that the puzzles their chapters gate
// answer; the school entered from the menus as every route enters it.
class PuzzleRouteWorld : public RouteWorld {
protected:
    // The shop items that record the chapters' completions, by chapter id 1 to 7; the bunker's is 100.
    static constexpr int kChapterItems[] = {104, 103, 106, 102, 101, 105, 107};
    static constexpr int kBunkerItem = 100;

    // The player's store: the chapters `done` (ids) and the bunker owned.
    static void Completed(const std::set<int>& done) {
        ShopItemSaveDataPackage store;
        store.AddItem({kBunkerItem});
        for (int id : done) store.AddItem({kChapterItems[id - 1]});
        PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    }
    // The text a player reads on the label `name` in the school ("" when there is none).
    std::string Reads(const std::string& name) const {
        GameObject* o = player.Object(name);
        TextLabel* t = o ? o->GetComponent<TextLabel>() : nullptr;
        return t ? t->text : std::string();
    }
    // One press on `part`: true once what it moves shows the change (`changed`).
    bool PressOnce(GameObject& part, const std::function<bool()>& changed, float seconds = 1.5f) {
        return player.ActOn(part, changed, seconds);
    }
};
