#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

struct ShopItemData;

// The persistent analytics reporter of the configuration scene. The menu reports exist and report
// nothing, as designed; the events arrive with the platform services.
class AnalyticsController : public Behaviour {
public:
    static inline InstanceSlot<AnalyticsController> instance;

    static void OnShowMainMenu() {}
    static void OnShowMatchMenu() {}
    // "BuyShopItem" with "ItemID" and "ItemName", while analytics is enabled.
    static void OnBuyShopItem(const ShopItemData& data);

    void Awake() override;
};
