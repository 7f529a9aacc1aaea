/*
 * Specialises the base view for progress items: each override runs the base method first, then
 * replaces part of what it set.
 */
#include "progress/ShopItemProgressBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "progress/ShopItemData.h"

// The piece ids do not follow the chapter order (101 is chapter 5, 104 is chapter 1), so the
// chapter cannot be computed from the id.
const char* ShopItemProgressBehaviour::ChapterNameOf(int pieceId) {
    switch (pieceId) {
    case 101: return "chapter_5_name";
    case 102: return "chapter_4_name";
    case 103: return "chapter_2_name";
    case 104: return "chapter_1_name";
    case 105: return "chapter_6_name";
    case 106: return "chapter_3_name";
    default: return nullptr;
    }
}

void ShopItemProgressBehaviour::Initialize(ShopItemData& data) {
    ShopItemBehaviour::Initialize(data);
    for (const MaskSpriteData& m : maskSprites)
        if (m.spriteObject) m.spriteObject->SetActive(m.shopID == data.id);
}

void ShopItemProgressBehaviour::UpdateUI() {
    ShopItemBehaviour::UpdateUI();
    if (!itemData || !lockedMessage) return;
    // Has to follow the base call, which binds the record's own locked text to the same label.
    Bind(lockedMessage, itemData->state == ShopItemState::DISABLED ? "shop_maskpiece_disabled"
                                                                   : "shop_progress_maskpiece_locked");
}

void ShopItemProgressBehaviour::UpdateLocalization() {
    ShopItemBehaviour::UpdateLocalization();
    if (!itemData) return;
    // The chapter name goes in already translated, so a language change needs this method to run
    // again.
    if (const char* chapter = ChapterNameOf(itemData->id))
        Bind(descriptionLabel, itemData->descriptionKey, Localization::GetTranslation(chapter));
}
