#pragma once
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "progress/ShopSectionType.h"

class CustomCheckBoxBehaviour;
class GameObject;
class ShopItemBehaviour;
class ShopScrollController;

// One tab of the shop: its button, its page, and where and from what its item views are built.
struct ShopSectionItem {
    ShopSectionType section = ShopSectionType::NUN;
    std::string name;  // not read
    int id = 0;        // the tab record's own number; the tab that opens first is found by it
    Ref<CustomCheckBoxBehaviour> item;
    Ref<GameObject> content;
    Ref<GameObject> itemsParent;
    Ref<ShopScrollController> scrollController;
    // Makes one item view under the given parent; empty for the coin tab, whose entries are placed.
    std::function<ShopItemBehaviour*(GameObject* parent)> itemTemplate;
};
