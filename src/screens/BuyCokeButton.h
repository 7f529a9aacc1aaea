#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CokeMachineBehaviour;

// The drink machine's buy button: the price in coins is spent and the machine drops its drink.
class BuyCokeButton : public Behaviour {
public:
    int price = 10;  // coins
    Ref<CokeMachineBehaviour> machine;  // found in the level at the first click when not given

    void OnClickBuy();
};
