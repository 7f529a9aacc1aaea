#pragma once
#include <string>

#include "progress/ShopItemBehaviour.h"

// A nun cosmetic in the NUN tab: a check picture shows which owned look is selected; clicking an
// owned, unselected look selects it.
class ShopItemNunWeaponBehaviour : public ShopItemBehaviour {
public:
    Ref<Image> checkImage;
    std::string selected, notSelected;  // pictures of the check
    Ref<Text> selectedTxt;

    void UpdateUI() override;
    void OnClickItem() override;
};
