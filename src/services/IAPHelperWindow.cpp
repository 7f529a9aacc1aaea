/*
 * Shows and hides the purchase popups. ShowAsCurrent remembers the done, failed or restoring popup
 * it puts up, so that CloseCurrentPopUp can close it without knowing which it is. The processing
 * panel is switched by ShowProcessing and does not become current here.
 */
#include "services/IAPHelperWindow.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "screens/PlexwynCollectingController.h"
#include "services/IAPManager.h"

namespace {
void SetShown(const Ref<GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
}  // namespace

void IAPHelperWindow::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void IAPHelperWindow::MakePurchase(const std::string& sku) {
    if (IAPManager* store = IAPManager::instance) store->BuyProductID(sku);
}

void IAPHelperWindow::ShowProcessing(bool show) { SetShown(processingPanel, show); }

void IAPHelperWindow::ShowAsCurrent(const Ref<GameObject>& popup) {
    SetShown(popup, true);
    currentPopUp = popup;
}

void IAPHelperWindow::OnPurchaseCompleted() {
    ShowAsCurrent(purchaseDonePanel);
    IAPManager* store = IAPManager::instance;
    if (store && store->lastItemBought) {
        // Only the picture of coins flying: the coins themselves came with the purchase's event.
        if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance)
            fly->CollectItemAtPosition(kCoinFlyCoins, purchaseDonePanel.get(), false);
        // Cleared once used, or the next delivery without a shop button behind it would fly coins
        // too.
        store->lastItemBought = nullptr;
    }
}

void IAPHelperWindow::OnPurchaseFailed() {
    if (IAPManager* store = IAPManager::instance) store->lastItemBought = nullptr;
    ShowAsCurrent(purchaseFailedPanel);
}

void IAPHelperWindow::CloseCurrentPopUp() {
    SetShown(currentPopUp, false);
    currentPopUp = nullptr;
}

void IAPHelperWindow::ShowRestoringPurchasesWindow() { ShowAsCurrent(restoringPanel); }

void IAPHelperWindow::HideRestoringPurchasesWindow() {
    CloseCurrentPopUp();
    // A purchase delivered during the restore may have made its own popup current, so the
    // restoring panel is hidden by itself as well.
    SetShown(restoringPanel, false);
}
