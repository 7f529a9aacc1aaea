#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Button;
class Text;

// One product row of the remove-ads window: its price, and a buy button that works once the row
// has a price.
class IAPItemBehaviour : public Behaviour {
public:
    std::string android_sku;  // the product of this row
    std::string ios_sku;      // the same product on the other store; not read
    Ref<Text> priceTxt;
    Ref<Button> buyButton;

    void Init(const std::string& price);
    void OnClickBuyItem();
};
