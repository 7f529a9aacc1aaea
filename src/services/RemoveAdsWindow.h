#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class GameObject;
class IAPItemBehaviour;

// The main menu's window of store products, one priced row each. It opens only once the store has
// started and given the rows their prices. Its own popups are shown by nothing yet: purchases
// report through the shared popups.
class RemoveAdsWindow : public Behaviour {
public:
    static inline InstanceSlot<RemoveAdsWindow> instance;

    Ref<GameObject> window;
    std::vector<Ref<IAPItemBehaviour>> iaps;
    Ref<GameObject> processingPanel, purchaseDonePanel, purchaseFailedPanel;
    Ref<GameObject> currentPopUp;

    void ShowWindow(bool show);
    // False while the store has not started; otherwise every row whose product the store lists
    // gets its price.
    bool LoadPrices();
    void MakePurchase(const std::string& sku);
    void Later();
    void CloseCurrentPopUp();
    void ShowProcessing(bool show);
    void OnPurchaseFailed();
    void OnPurchaseCompleted();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowAsCurrent(const Ref<GameObject>& popup);
};
