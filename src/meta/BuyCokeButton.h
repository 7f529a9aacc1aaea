#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include "meta/PaidMachine.h"

class Text;

// The in-level button that pays the drink machine its price in coins. With too few coins it does nothing.
class BuyCokeButton : public Behaviour {
public:
    Ref<Text> priceLabel;
    int price = 10;        // coins
    Ref<Behaviour> machine;  // the level's drink machine (a PaidMachine), found at the first click when not given

    void OnClickBuy();
    // The price on the label.
    void Start() override;
};
