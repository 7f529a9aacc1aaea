/*
 * Opens a window of store products once its rows can be priced, and passes purchases on to
 * IAPManager. ShowWindow calls LoadPrices only when the window is not already showing. One popup
 * at a time is tracked in currentPopUp; closing it also closes the window if it was the
 * purchase-done one.
 */
#include "services/RemoveAdsWindow.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "services/IAPItemBehaviour.h"
#include "services/IAPManager.h"

namespace {
void SetShown(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void RemoveAdsWindow::Awake() { instance = this; }

void RemoveAdsWindow::OnDestroy() {
    // Cleared only while the slot still points here, so another window that took it in its own
    // Awake keeps it.
    if (instance == this) instance = nullptr;
}

void RemoveAdsWindow::ShowWindow(bool show) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    // A window already showing is closed without asking the store, so closing works whatever state
    // the store is in.
    if (window && window->activeSelf()) {
        window->SetActive(show);
        return;
    }
    if (show && LoadPrices()) SetShown(window, true);
}

bool RemoveAdsWindow::LoadPrices() {
    IAPManager* store = IAPManager::instance;
    if (!store || !store->IsInitialized()) return false;
    // Rows are matched by product id; null rows are skipped, and a row whose product is not listed
    // keeps its present price.
    for (const StoreProduct& p : store->available_products())
        for (const Ref<IAPItemBehaviour>& row : iaps)
            if (row && row->android_sku == p.id) row->Init(p.localizedPriceString);
    return true;
}

void RemoveAdsWindow::MakePurchase(const std::string& sku) {
    if (IAPManager* store = IAPManager::instance) store->BuyProductID(sku);
}

void RemoveAdsWindow::Later() {
    CloseCurrentPopUp();
    ShowWindow(false);
}

void RemoveAdsWindow::CloseCurrentPopUp() {
    if (!currentPopUp) return;
    if (currentPopUp == purchaseDonePanel) SetShown(window, false);
    SetShown(currentPopUp, false);
    currentPopUp = nullptr;
}

void RemoveAdsWindow::ShowAsCurrent(const Ref<GameObject>& popup) {
    SetShown(popup, true);
    currentPopUp = popup;
}

void RemoveAdsWindow::ShowProcessing(bool show) { SetShown(processingPanel, show); }
void RemoveAdsWindow::OnPurchaseFailed() { ShowAsCurrent(purchaseFailedPanel); }
void RemoveAdsWindow::OnPurchaseCompleted() { ShowAsCurrent(purchaseDonePanel); }
