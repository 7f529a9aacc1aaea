/*
 * Turns one catalogue record into what its shop entry shows. Initialize has to come first: it
 * stores the record that the update methods read, and without it they return at once. UpdateUI
 * works out the whole look from the record's state on each call and ends by binding the texts
 * again through the virtual UpdateLocalization, so a subclass's own wording survives a refresh.
 * Clicks on the buy button go to the shop, which decides on the purchase.
 */
#include "progress/ShopItemBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "progress/ShopIconGlow.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"

namespace {
void SetShown(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Adds a LocalizedText on first use and finds the same one on later binds; an absent label gives
// null, which both Bind versions skip.
LocalizedText* Binding(const Ref<Text>& label) {
    if (!label) return nullptr;
    GameObject* go = label->gameObject();
    auto* localized = go->GetComponent<LocalizedText>();
    return localized ? localized : go->AddComponent<LocalizedText>();
}
}  // namespace

void ShopItemBehaviour::Bind(const Ref<Text>& label, const std::string& term) {
    if (LocalizedText* l = Binding(label)) l->SetTerm(term);
}

void ShopItemBehaviour::Bind(const Ref<Text>& label, const std::string& term, const std::string& value) {
    if (LocalizedText* l = Binding(label)) l->SetTerm(term, value);
}

void ShopItemBehaviour::Initialize(ShopItemData& data) {
    // The view keeps the record's address, so the vector that holds the record must not grow or be
    // assigned again while views exist.
    itemData = &data;
    itemID = data.id;
    if (priceLabel) priceLabel->text = std::to_string(data.price);
    UpdateLocalization();
    if (itemIcon && !data.icon.empty()) itemIcon->sprite = data.icon;
}

void ShopItemBehaviour::UpdateLocalization() {
    if (!itemData) return;
    Bind(nameLabel, itemData->name);
    Bind(descriptionLabel, itemData->descriptionKey);
    if (lockedMessage) Bind(lockedMessage, itemData->lockedMsgKey);
}

void ShopItemBehaviour::UpdateUI() {
    if (!itemData) return;
    ShopManager* shop = ShopManager::instance;
    bool buyShown = false, buyUsable = false, lockedShown = false, owned = false;
    float opacity = 1;
    Color background = Color::white();
    // UNLOCKED alone gives a usable button. LOCKED and DISABLED keep the button on show but not
    // interactable, with the content panel at 0.2 opacity.
    switch (itemData->state) {
    case ShopItemState::UNLOCKED:
        buyShown = buyUsable = true;
        if (shop) background = shop->unlockedBackgroundColor;
        break;
    case ShopItemState::BOUGHT:
    case ShopItemState::SELECTED:
        owned = true;
        if (shop) background = shop->selectedBackgroundColor;
        break;
    case ShopItemState::NOT_SELECTED:
        owned = true;
        if (shop) background = shop->notSelectedBackgroundColor;
        break;
    case ShopItemState::LOCKED:
    case ShopItemState::DISABLED:
        buyShown = lockedShown = true;
        opacity = 0.2f;
        if (shop) background = shop->lockedBackgroundColor;
        break;
    }
    SetShown(buyButton, buyShown);
    if (buyShown && buyButton)
        if (auto* selectable = buyButton->GetComponent<Selectable>()) selectable->interactable = buyUsable;
    if (lockedMessage) lockedMessage->gameObject()->SetActive(lockedShown);
    if (lockedContentPanel) lockedContentPanel->alpha = opacity;
    if (itemIcon)
        if (auto* effect = itemIcon->gameObject()->GetComponent<ShopIconGlow>()) effect->Switch(!owned);
    if (iconBackground) iconBackground->color = background;
    if (nameLabel && shop) nameLabel->color = shop->deselectedTextColor;
    UpdateLocalization();
}

void ShopItemBehaviour::ClickBuyButton() {
    // The shop finds the record by comparing this pointer with the view stored in each record.
    if (ShopManager* shop = ShopManager::instance) shop->OnClickBuyItem(this);
}

void ShopItemBehaviour::HideBuyButton() { SetShown(buyButton, false); }
