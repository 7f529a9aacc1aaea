#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

// An entry of the shop's coin tab: a coin pack of the store (its price comes from the store once it
// has started), the free-coins video, or the daily reward.
class ShopItemIAPBehaviour : public Behaviour {
public:
    std::string bundleName;  // the store product
    int currency = 0;        // coins of the pack; passed on, not shown
    Ref<Text> currencyAmmountLabel;  // not written
    Ref<Text> priceLabel;

    void ClickBuyIAPButton();
    void ClickWatchAd();
    void ClickDailyReward();
    // The store's localised price.
    void LoadPrice(const std::string& price);
};
