/*
 * Adds a check picture to the base look, shown for owned cosmetics and switched between two
 * pictures by the selection.
 */
#include "progress/ShopItemNunWeaponBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"

void ShopItemNunWeaponBehaviour::UpdateUI() {
    ShopItemBehaviour::UpdateUI();
    if (selectedTxt) selectedTxt->gameObject()->SetActive(false);
    if (!checkImage || !itemData) return;
    bool isSelected = itemData->state == ShopItemState::SELECTED;
    bool isNotSelected = itemData->state == ShopItemState::NOT_SELECTED;
    checkImage->gameObject()->SetActive(isSelected || isNotSelected);
    if (isSelected) checkImage->sprite = selected;
    else if (isNotSelected) checkImage->sprite = notSelected;
}

void ShopItemNunWeaponBehaviour::OnClickItem() {
    // NOT_SELECTED is the one state that passes, so a click neither selects a look still to be
    // bought nor repeats the current selection.
    if (itemData && itemData->state == ShopItemState::NOT_SELECTED && ShopManager::instance)
        ShopManager::instance->SelectWeaponOnClick(itemData->id);
}
