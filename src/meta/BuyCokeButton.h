#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

// What the drink button pays: the drink machine of the level, which serves its drink once paid.
class PaidMachine {
public:
    virtual ~PaidMachine() = default;
    virtual void OnPay() = 0;
};

// The in-level button that pays the drink machine its price in coins. With too few coins it does nothing.
class BuyCokeButton : public Behaviour {
public:
    Ref<Text> priceLabel;
    int price = 10;        // coins
    Ref<Behaviour> machine;  // the level's drink machine (a PaidMachine)

    void OnClickBuy();
    // The price on the label.
    void Start() override;
};
