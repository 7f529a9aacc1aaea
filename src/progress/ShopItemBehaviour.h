#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class GameObject;
class Image;
class Text;
struct ShopItemData;

// The view of one catalogue item in the shop: its name, description and price, a buy button, and a
// look that follows the record's state. Built by the shop at its creation, never destroyed.
class ShopItemBehaviour : public Behaviour {
public:
    Ref<GameObject> buyButton;
    Ref<Text> nameLabel, descriptionLabel, priceLabel;
    Ref<CanvasGroup> lockedContentPanel;  // its opacity dims the item
    Ref<Text> lockedMessage;              // may be absent
    Ref<Image> iconBackground, itemIcon;
    ShopItemData* itemData = nullptr;     // the record shown (the shop's catalogue outlives its views)
    int itemID = 0;                       // the record's id

    virtual void Initialize(ShopItemData& data);
    virtual void UpdateLocalization();
    virtual void UpdateUI();
    // The item's own button; nothing in the base.
    virtual void OnClickItem() {}
    // The buy button.
    void ClickBuyButton();
    void HideBuyButton();

protected:
    // Binds `label` to `term`, with "{0}" replaced by `value` when one is given.
    static void Bind(const Ref<Text>& label, const std::string& term);
    static void Bind(const Ref<Text>& label, const std::string& term, const std::string& value);
};
