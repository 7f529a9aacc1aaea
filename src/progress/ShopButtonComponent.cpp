/*
 * Plays the click sound when a sound manager exists; without a shop manager the press does nothing
 * more.
 */
#include "progress/ShopButtonComponent.h"

#include "platform/audio/SoundManager.h"
#include "progress/ShopManager.h"

void ShopButtonComponent::OnClickButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    ShopManager* shop = ShopManager::instance;
    if (shop && !shop->IsShopOpen()) shop->OpenShop();
}
