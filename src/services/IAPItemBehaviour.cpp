/*
 * Fills a product row and sends its buy click to RemoveAdsWindow; an empty price leaves the button
 * dead until Init brings one.
 */
#include "services/IAPItemBehaviour.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/RemoveAdsWindow.h"

void IAPItemBehaviour::Init(const std::string& price) {
    if (priceTxt) priceTxt->text = price;
    if (buyButton) buyButton->interactable = !price.empty();
}

void IAPItemBehaviour::OnClickBuyItem() {
    if (RemoveAdsWindow* window = RemoveAdsWindow::instance) window->MakePurchase(android_sku);
}
