#pragma once
#include "progress/ShopItemBehaviour.h"

// A player item in the PLAYER tab. The two extra days say which of the two they are.
class ShopItemPlayerWeaponBehaviour : public ShopItemBehaviour {
public:
    Ref<ShopItemBehaviour> itemNeededToUnlock;  // the view of the item it depends on

    void UpdateLocalization() override;
};
