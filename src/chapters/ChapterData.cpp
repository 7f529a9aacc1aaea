/*
 * Puts a chapter's objects into one of three states, shut, being played or completed, by switching
 * them on and off. LoadChapter sets `completed` from the shop first, because EnableChapter reads
 * that flag to choose between the piece to find and the piece on the pedestal. An empty object
 * reference is skipped.
 */
#include "chapters/ChapterData.h"

#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void ChapterData::LoadChapter() {
    completed = ShopManager::IsItemBought(shopID);
    if (completed) EnableChapter();
    else DisableChapter();
}

void ChapterData::EnableChapter() {
    SetShown(drawerButton, false);
    if (completed) {
        SetShown(maskPieceToCollect, false);
        SetShown(mask, true);
    } else {
        SetShown(maskPieceToCollect, true);
        SetShown(drawerItem, true);
    }
    for (const Ref<GameObject>& o : unlockObjects) SetShown(o, true);
}

void ChapterData::DisableChapter() {
    SetShown(drawerItem, false);
    SetShown(mask, false);
    SetShown(drawerButton, true);
    SetShown(maskPieceToCollect, false);
    for (const Ref<GameObject>& o : unlockObjects) SetShown(o, false);
}

void ChapterData::SaveChapter() {
    if (!ShopManager::IsItemBought(shopID))
        if (ShopManager* shop = ShopManager::instance) shop->BuyItemByID(shopID, true);
    // Set even when there is no shop manager to store the grant; the next LoadChapter then reads
    // the shop again.
    completed = true;
    SetShown(mask, true);
}
