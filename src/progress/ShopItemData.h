#pragma once
#include <string>

#include "progress/ShopItemState.h"
#include "progress/ShopSectionType.h"

class ShopItemBehaviour;

// One catalogue record, as the catalogue file gives it; `state` is computed while the game runs.
struct ShopItemData {
    std::string name;            // localisation term
    std::string descriptionKey;  // localisation term
    std::string lockedMsgKey;    // localisation term shown while locked
    ShopSectionType section = ShopSectionType::NUN;
    int id = 0;
    int price = 0;  // coins
    ShopItemState state = ShopItemState::LOCKED;
    std::string icon;                   // picture name
    ShopItemBehaviour* item = nullptr;  // its view in the shop, when one was built
    bool needToBeInstantiated = true;
    bool hasOtherItemDependency = false;
    int dependencyItemID = 0;
    int orderID = 999;
};
