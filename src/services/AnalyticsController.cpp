#include "services/AnalyticsController.h"

#include "platform/core/Log.h"
#include "progress/ShopItemData.h"

void AnalyticsController::Awake() { instance = this; }

void AnalyticsController::OnBuyShopItem(const ShopItemData& data) {
    Log::Debug("AnalyticsController", "BuyShopItem ItemID=" + std::to_string(data.id) + " ItemName=" + data.name);
}
