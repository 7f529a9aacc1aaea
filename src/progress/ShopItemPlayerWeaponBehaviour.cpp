/*
 * Binds the descriptions of items 205 and 206 again, with the values 1 and 2, after the base's
 * plain binding.
 */
#include "progress/ShopItemPlayerWeaponBehaviour.h"

#include "progress/ShopItemData.h"

void ShopItemPlayerWeaponBehaviour::UpdateLocalization() {
    ShopItemBehaviour::UpdateLocalization();
    if (!itemData) return;
    if (itemData->id == 205) Bind(descriptionLabel, itemData->descriptionKey, "1");
    else if (itemData->id == 206) Bind(descriptionLabel, itemData->descriptionKey, "2");
}
