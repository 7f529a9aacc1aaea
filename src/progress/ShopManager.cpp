#include "progress/ShopManager.h"

#include <algorithm>

#include "foundation/DeveloperMode.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/LedgerWrite.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/ShopCatalogue.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopLoader.h"
#include "screens/GameUIController.h"
#include "screens/StartMenuManager.h"

namespace {
constexpr int kFirstMaskPiece = 101, kLastMaskPiece = 106;

ShopItemSaveDataPackage readStore() {
    ShopItemSaveDataPackage p;
    std::string text = PlayerPrefs::GetString(ShopManager::shopdata_key, "{}");
    if (!ShopItemSaveDataPackage::FromJSON(text, p))
        Log::Error("ShopManager", "the owned-items store is unreadable; counting nothing as owned");
    return p;
}
}  // namespace

void ShopManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    const ShopCatalogue& c = ShopCatalogue::Current();
    shopItems = c.shopItems;
    escapeRewards = c.escapeRewards;
    extraLifePrices = c.extraLifePrices;
    oldDataItems = c.oldDataItems;
    LoadLocalData(true);
    UpdateSelectedWeapon();
}

bool ShopManager::IsOwnedCosmetic(ShopItemState s) {
    return s == ShopItemState::SELECTED || s == ShopItemState::NOT_SELECTED;
}

bool ShopManager::IsItemBought(int id) {
    if (!instance) return false;
    for (auto& r : instance->shopItems)
        if (r.id == id) return r.state == ShopItemState::BOUGHT;
    return false;
}

ShopItemData* ShopManager::GetShopItemDataByID(int id) {
    for (auto& r : shopItems)
        if (r.id == id) return &r;
    Log::Debug("ShopManager", "No existe el shop Item " + std::to_string(id));
    return nullptr;
}

ShopItemData* ShopManager::GetShopItemData(const ShopItemBehaviour* view) {
    if (view)
        for (auto& r : shopItems)
            if (r.item == view) return &r;
    Log::Debug("ShopManager", "No existe el shop Item");
    return nullptr;
}

void ShopManager::LoadLocalData(bool loadSavedData) {
    if (loadSavedData) {
        ShopItemSaveDataPackage store = readStore();
        for (auto& r : shopItems) {
            // A free item counts as owned as soon as the store holds anything.
            bool owned = std::any_of(store.items.begin(), store.items.end(),
                                     [&](const ShopItemSaveData& e) { return e.id == r.id || r.price == 0; });
            r.state = owned ? ShopItemState::BOUGHT : ShopItemState::UNLOCKED;
            if (owned && r.section == ShopSectionType::NUN) r.state = ShopItemState::NOT_SELECTED;
        }
    }
    // Items that need another one are buyable once that one is owned.
    for (auto& r : shopItems) {
        if (!r.hasOtherItemDependency) continue;
        if (r.section != ShopSectionType::PLAYER && r.section != ShopSectionType::PROGRESS) continue;
        if (r.state != ShopItemState::LOCKED && r.state != ShopItemState::UNLOCKED) continue;
        ShopItemData* needed = nullptr;
        for (auto& o : shopItems)
            if (o.id == r.dependencyItemID) needed = &o;
        r.state = needed && needed->state == ShopItemState::BOUGHT ? ShopItemState::UNLOCKED : ShopItemState::LOCKED;
    }
}

bool ShopManager::BuyItemByID(int id, bool free) {
    ShopItemData* r = GetShopItemDataByID(id);
    return r && Purchase(*r, free);
}

bool ShopManager::OnBuyItem(ShopItemBehaviour* view, bool free) {
    ShopItemData* r = GetShopItemData(view);
    return r && Purchase(*r, free);
}

bool ShopManager::Purchase(ShopItemData& record, bool free) {
    int id = record.id;
    // The event, its coins and the owned item are one write: a purchase is paid and owned, or neither.
    LedgerWrite write;
    std::string stored = PlayerPrefs::GetString(shopdata_key, "{}");
    // An empty stored text counts as no items yet: the purchase is stored, then applied.
    if (stored.empty()) stored = "{}";
    BuyItemSaveEvent payload(free ? 0 : record.price, id);
    LocalSaveDataEvent event(DataEventType::BUY_ITEM, payload.ToJSON());
    if (!DataSyncController::instance || !DataSyncController::instance->AddNewEvent(event, true)) {
        Log::Error("ShopManager", "purchase of item " + std::to_string(id) + " was not recorded; nothing bought");
        return false;
    }
    ShopItemSaveDataPackage store;
    if (!ShopItemSaveDataPackage::FromJSON(stored, store))
        Log::Error("ShopManager", "the owned-items store was unreadable; it now starts again from this purchase");
    store.AddItem({id});
    PlayerPrefs::SetString(shopdata_key, store.ToJSON());
    // Applying the event may have reached back into the shop; look the record up again.
    ShopItemData* r = GetShopItemDataByID(id);
    if (!r) return false;
    if (r->section == ShopSectionType::NUN) {
        r->state = ShopItemState::NOT_SELECTED;
        SelectWeaponOnClick(id);
    } else {
        r->state = ShopItemState::BOUGHT;
    }
    if (!write.Commit()) {
        Log::Error("ShopManager", "purchase of item " + std::to_string(id) + " could not be stored; nothing bought");
        return false;
    }
    if (r->item) r->item->HideBuyButton();
    LoadLocalData(false);
    UpdateShop();
    if (ShopLoader::instance && r->item) ShopLoader::instance->OnBought(r->item, free);
    return true;
}

void ShopManager::OnGetServerData(const std::vector<int>& ids) {
    PlayerPrefs::DeleteKey(shopdata_key);
    ShopItemSaveDataPackage store;
    for (int id : ids)
        if (GetShopItemDataByID(id)) store.AddItem({id});
    PlayerPrefs::SetString(shopdata_key, store.ToJSON());
    LoadLocalData(true);
    UpdateShop();
    ShopItemData* selected = GetShopItemDataByID(selectedWeapon);
    if (selected && selected->state != ShopItemState::LOCKED) UpdateSelectedWeapon();
    else SelectWeapon(0, true);
}

void ShopManager::ReapplyPurchase(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (!r) return;
    ShopItemSaveDataPackage store = readStore();
    store.AddItem({id});
    PlayerPrefs::SetString(shopdata_key, store.ToJSON());
    if (r->state != ShopItemState::BOUGHT && !IsOwnedCosmetic(r->state))
        r->state = r->section == ShopSectionType::NUN ? ShopItemState::NOT_SELECTED : ShopItemState::BOUGHT;
    LoadLocalData(false);
    UpdateShop();
}

void ShopManager::ReloadFromStore() {
    LoadLocalData(true);
    UpdateSelectedWeapon();
    UpdateShop();
}

void ShopManager::UpdateShop() {
    for (auto& r : shopItems)
        if (r.item) r.item->UpdateUI();
}

void ShopManager::SelectWeapon(int id, bool updateItem) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (!r) return;
    PlayerPrefs::SetInt(selectedWeaponKey, r->id);
    r->state = ShopItemState::SELECTED;
    selectedWeapon = r->id;
    if (updateItem && r->item) r->item->UpdateUI();
}

void ShopManager::DeselectCurrentWeapon() {
    if (ShopItemData* r = GetShopItemDataByID(PlayerPrefs::GetInt(selectedWeaponKey, 0)))
        r->state = ShopItemState::NOT_SELECTED;
}

void ShopManager::SelectWeaponOnClick(int newID) {
    DeselectCurrentWeapon();
    SelectWeapon(newID, false);
    UpdateShop();
}

void ShopManager::UpdateSelectedWeapon() {
    selectedWeapon = PlayerPrefs::GetInt(selectedWeaponKey, 0);
    SelectWeapon(selectedWeapon, true);
}

bool ShopManager::IsWeaponAvailable(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    return r && r->state != ShopItemState::LOCKED;
}

void ShopManager::DisableShopItem(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (r && r->state == ShopItemState::UNLOCKED) r->state = ShopItemState::DISABLED;
}

void ShopManager::EnableShopItem(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (r && r->state == ShopItemState::DISABLED) r->state = ShopItemState::UNLOCKED;
}

void ShopManager::DisableAllMaskPiecesExcept(int id) {
    for (int piece = kFirstMaskPiece; piece <= kLastMaskPiece; ++piece)
        if (piece != id) DisableShopItem(piece);
    UpdateShop();
}

void ShopManager::EnableAllDisabledMaskPieces() {
    for (int piece = kFirstMaskPiece; piece <= kLastMaskPiece; ++piece) EnableShopItem(piece);
    UpdateShop();
}

void ShopManager::RestoreOldData() {
    Log::Debug("ShopManager", "RESTORE DATA - START");
    bool restored = false;
    // The grant and the old key's removal are one write: a kill between them neither loses the
    // item nor grants it twice.
    auto grant = [&](int id, const std::string& oldKey) {
        LedgerWrite write;
        LocalSaveDataEvent event(DataEventType::BUY_ITEM, BuyItemSaveEvent(0, id).ToJSON());
        if (!DataSyncController::instance || !DataSyncController::instance->AddNewEvent(event, false)) return;
        PlayerPrefs::DeleteKey(oldKey);
        if (write.Commit()) restored = true;
    };
    for (const auto& old : oldDataItems) {
        if (!PlayerPrefs::HasKey(old.saveName)) continue;
        Log::Debug("ShopManager", "RESTORE DATA - Se ha restaurado:" + old.saveName);
        grant(old.itemID, old.saveName);
    }
    if (PlayerPrefs::HasKey("museum_lights") && PlayerPrefs::GetInt("museum_lights") > 0) {
        Log::Debug("ShopManager", "RESTORE DATA - Se ha restaurado datos del Bunker");
        grant(100, "museum_lights");
    }
    if (!restored) return;
    if (DataSyncController::instance) DataSyncController::instance->mustSendProgress = true;
    LoadLocalData(true);
    UpdateSelectedWeapon();
    UpdateShop();
}

void ShopManager::RestoreOldDataNow() {
    if (!DeveloperMode::enabled) {
        Log::Debug("ShopManager", "RestoreOldDataNow needs developer mode");
        return;
    }
    for (const auto& old : oldDataItems) PlayerPrefs::SetInt(old.saveName, 1);
    PlayerPrefs::SetInt("museum_lights", 1);
}

void ShopManager::UpdateCoins(int coins) {
    std::string text = std::to_string(coins);
    if (coinsLabel) coinsLabel->text = text;
    if (GameUIController::instance) GameUIController::instance->UpdateCoins(coins);
}

// The window, and the pause of the level around it, come with the shop's screens: until then
// nothing stops, so the game is never left frozen behind a window that is not there.
void ShopManager::OpenShop() { Log::Debug("ShopManager", "shop asked for"); }

GameObject* ShopManager::GetCurrentEnabledCurrencyWidget() const {
    auto visible = [](const Ref<Text>& label) -> GameObject* {
        return label && label->enabled() && label->gameObject()->activeInHierarchy() ? label->gameObject() : nullptr;
    };
    if (GameObject* g = visible(coinsLabel)) return g;
    if (GameUIController* ui = GameUIController::instance)
        if (GameObject* g = visible(ui->coinsInGameLabel)) return g;
    if (StartMenuManager* menu = StartMenuManager::instance)
        if (GameObject* g = visible(menu->currencyTxt)) return g;
    return nullptr;
}

void ShopManager::PulseCoinsLabel() {
    if (!coinsLabel) return;
    Transform* t = &coinsLabel->transform();
    Tweens::DOScale(t, Vector3(1.1f, 1.1f, 1.1f), 1.0f)->SetEase(Ease::OutElastic)->OnComplete([t, label = coinsLabel] {
        if (label) Tweens::DOScale(t, Vector3::one(), 1.0f)->SetEase(Ease::OutBack);
    });
}

int ShopManager::EscapeReward(int escapeType, int difficultyMode) const {
    for (const auto& row : escapeRewards) {
        if (static_cast<int>(row.type) != escapeType) continue;
        for (const auto& m : row.mode)
            if (static_cast<int>(m.difficulty) == difficultyMode) return m.currency;
        return 0;
    }
    return 0;
}

int ShopManager::ExtraLifePrice(int difficultyMode) const {
    for (const auto& row : extraLifePrices)
        if (static_cast<int>(row.difficulty) == difficultyMode) return row.currency;
    return 0;
}
