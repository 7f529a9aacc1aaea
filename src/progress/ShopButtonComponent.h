#pragma once
#include "platform/core/Behaviour.h"

// The shop button of a screen: opens the shop unless it is open already.
class ShopButtonComponent : public Behaviour {
public:
    void OnClickButton();
};
