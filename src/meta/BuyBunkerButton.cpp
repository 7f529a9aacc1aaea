#include "meta/BuyBunkerButton.h"

#include "platform/ui/Text.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"

void BuyBunkerButton::Start() {
    ShopManager* shop = ShopManager::instance;
    const ShopItemData* bunker = shop ? shop->GetShopItemDataByID(kBunkerItem) : nullptr;
    if (priceLabel && bunker) priceLabel->text = std::to_string(bunker->price);
}

void BuyBunkerButton::OnClickBuy() {
    ShopManager* shop = ShopManager::instance;
    ShopItemData* bunker = shop ? shop->GetShopItemDataByID(kBunkerItem) : nullptr;
    VirtualCurrency* wallet = VirtualCurrency::instance;
    if (!bunker || !wallet || wallet->coins() < bunker->price) return;
    // As the shop's own buy button does for its view; the shop loader opens the bunker once it is bought.
    shop->BuyItemByID(kBunkerItem, false);
}
