#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class GameObject;

// The four popups every purchase path shares: processing, done, failed and restoring. Persistent.
// The panels are scene objects that the screens draw; this component only says which one is up.
class IAPHelperWindow : public Behaviour {
public:
    static inline InstanceSlot<IAPHelperWindow> instance;
    static constexpr int kCoinFlyCoins = 30;  // coins of the done popup's fly

    Ref<GameObject> processingPanel, purchaseDonePanel, purchaseFailedPanel, restoringPanel;
    Ref<GameObject> currentPopUp;  // the popup shown last

    // The settings' ads check box buys remove-ads through here.
    void MakePurchase(const std::string& sku);
    void ShowProcessing(bool show);
    // The done popup; after a purchase from a shop button, a 30-coin fly from it to the counter.
    void OnPurchaseCompleted();
    void OnPurchaseFailed();
    void CloseCurrentPopUp();
    void ShowRestoringPurchasesWindow();
    void HideRestoringPurchasesWindow();

    void Awake() override;

private:
    void ShowAsCurrent(const Ref<GameObject>& popup);
};
