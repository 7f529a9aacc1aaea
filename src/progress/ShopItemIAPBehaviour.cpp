/*
 * Forwards the coin tab's clicks to the store, video and daily-reward managers, a click doing
 * nothing while its manager does not exist.
 */
#include "progress/ShopItemIAPBehaviour.h"

#include "meta/DailyRewardManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "services/IAPManager.h"
#include "services/MediationManager.h"

void ShopItemIAPBehaviour::ClickBuyIAPButton() {
    // The button that started the purchase: the coin fly of the done popup starts from it.
    if (IAPManager* store = IAPManager::instance) store->lastItemBought = gameObject();
    // The pack's coin count goes along, but the shop's handler starts the purchase from the
    // product id alone.
    if (ShopManager* shop = ShopManager::instance) shop->OnClickBuyIAPItem(bundleName, currency);
}

void ShopItemIAPBehaviour::ClickWatchAd() {
    if (MediationManager* ads = MediationManager::instance) ads->ShowRewardedVideo("freecoins");
}

void ShopItemIAPBehaviour::ClickDailyReward() {
    if (DailyRewardManager* daily = DailyRewardManager::instance) daily->OpenWindow();
}

void ShopItemIAPBehaviour::LoadPrice(const std::string& price) {
    if (priceLabel) priceLabel->text = price;
}
