#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

struct ShopItemData;

// The view of one catalogue item in the shop. The screens build these; the model only asks a view
// to refresh and to hide its buy button.
class ShopItemBehaviour : public Behaviour {
public:
    int itemID = 0;
    bool buyButtonVisible = true;

    virtual void UpdateUI() {}
    void HideBuyButton() { buyButtonVisible = false; }
};
