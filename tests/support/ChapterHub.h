#pragma once
#include "chapters/TvBehaviour.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"

namespace chapterhub {

// The hub's six records with their ids, as a level gives them, when it has none yet.
inline void Records(TvBehaviour& tv) {
    if (!tv.chapters.empty()) return;
    tv.chapters.resize(TvBehaviour::kChapters);
    for (int i = 0; i < TvBehaviour::kChapters; ++i) tv.chapters[i].chapterID = i + 1;
    tv.lastChapter.chapterID = 7;
}

// Chapter `id` (1 to 7) becomes the current chapter; 0 leaves none. Whether it runs is `playingChapter`.
inline void SetCurrent(TvBehaviour& tv, int id) {
    Records(tv);
    tv.currentChapter = id == 7 ? &tv.lastChapter : id >= 1 && id <= 6 ? &tv.chapters[id - 1] : nullptr;
}

// The shop items that record the chapters' completions, by chapter id 1 to 7.
inline constexpr int kShopIDs[] = {104, 103, 106, 102, 101, 105, 107};

// The records carry their shop items.
inline void ShopItems(TvBehaviour& tv) {
    Records(tv);
    for (int i = 0; i < TvBehaviour::kChapters; ++i) tv.chapters[i].shopID = kShopIDs[i];
    tv.lastChapter.shopID = kShopIDs[6];
}

// Chapter `id` stored as completed: its shop item BOUGHT in the scene's shop.
inline void Bought(int id) {
    if (ShopManager* shop = ShopManager::instance)
        if (ShopItemData* item = shop->GetShopItemDataByID(kShopIDs[id - 1])) item->state = ShopItemState::BOUGHT;
}

}  // namespace chapterhub
