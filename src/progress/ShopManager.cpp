/*
 * Holds the shop's working state and carries out purchases. The records copied from the catalogue
 * are the shared data: the store of owned ids sets their states, the selection marks one cosmetic,
 * and the views draw what the records say. A click passes the balance check into Purchase, which
 * adds the event, writes the store, commits, and then refreshes the records, the views and the
 * running level. Views do not watch the records, so a changed state shows only after UpdateUI.
 * Computing the states from the store again wipes the selection mark, which must then be set
 * again.
 */
#include "progress/ShopManager.h"

#include <algorithm>

#include "foundation/DeveloperMode.h"
#include "meta/DailyRewardManager.h"
#include "meta/RVForCoinsBehaviour.h"
#include "meta/StarterPackManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Canvas.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/MenuManager.h"
#include "screens/PauseController.h"
#include "screens/StartMenuManager.h"
#include "services/IAPManager.h"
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
#include "progress/ShopItemPlayerWeaponBehaviour.h"
#include "progress/ShopItemProgressBehaviour.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopLoader.h"
#include "progress/ShopScrollController.h"
#include "progress/VirtualCurrency.h"
#include "screens/GameUIController.h"
#include "screens/StartMenuManager.h"

namespace {
// Both ends are included: the loops over the mask pieces visit six ids, 101 to 106.
constexpr int kFirstMaskPiece = 101, kLastMaskPiece = 106;
constexpr float kAlertRefreshSeconds = 0.2f;  // game time after the shop opens
constexpr float kCentreWaitSeconds = 0.01f;   // real time: the new tab is laid out first

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
}

// A label that shows now: its object active in the hierarchy and the label enabled.
bool Visible(const Ref<Text>& label) { return label && label->isActiveAndEnabled(); }

// A store that was never written reads as "{}", which is no items and no error. An unreadable one
// is logged and also gives an empty package, because FromJSON clears its output on failure.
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
    // The shop works on its own copies, since it writes states and view pointers into the records.
    // The views keep pointers into this vector, so it is filled before BuildShop and must not be
    // resized later.
    shopItems = c.shopItems;
    escapeRewards = c.escapeRewards;
    extraLifePrices = c.extraLifePrices;
    oldDataItems = c.oldDataItems;
    if (shopCanvas) shopCanvas->sortingOrder = canvasOrder;
    BuildShop();
    // The order matters: loading marks each owned cosmetic NOT_SELECTED, and only then can the
    // stored selection mark its one record SELECTED.
    LoadLocalData(true);
    UpdateSelectedWeapon();
    // The descriptions that name a chapter or a day count are written again in a new language.
    Ref<ShopManager> self = this;
    languageToken_ = Localization::languageChanged.Subscribe([self] {
        if (!self) return;
        for (auto& r : self->shopItems)
            if (r.item) r.item->UpdateLocalization();
    });
}

void ShopManager::OnDestroy() { Localization::languageChanged.Unsubscribe(languageToken_); }

// Works in stages that build on each other: create the views, sort them, open the first tab, fill
// the views from their records, hand them to the scroll controllers, and link the dependent items
// once all views exist.
void ShopManager::BuildShop() {
    selectedShopSection = nullptr;
    auto tabOf = [this](ShopSectionType section) -> ShopSectionItem* {
        for (auto& tab : shopSections)
            if (tab.section == section) return &tab;
        return nullptr;
    };
    // The views, placed among their siblings by orderID (ties in catalogue order).
    std::vector<ShopItemData*> ordered;
    for (auto& r : shopItems) {
        ShopSectionItem* tab = tabOf(r.section);
        // A record passed over here keeps a null view. It still has a state and can be bought by
        // id, so code that uses r.item tests it first.
        if (!tab || !tab->itemTemplate || !r.needToBeInstantiated || !tab->itemsParent) continue;
        ShopItemBehaviour* view = tab->itemTemplate(tab->itemsParent.get());
        if (!view) continue;
        view->transform().localScale = Vector3::one();
        r.item = view;
        ordered.push_back(&r);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ShopItemData* a, const ShopItemData* b) { return a->orderID < b->orderID; });
    for (ShopItemData* r : ordered) {
        Transform& t = r->item->transform();
        Transform* parent = t.parent();
        // Attaching a view again puts it behind its siblings, so doing this in sorted order leaves
        // the whole row sorted: orderIDs 3, 1, 2 end up as 1, 2, 3. The parent is read beforehand
        // because detaching clears it.
        t.SetParent(nullptr, false);
        t.SetParent(parent, false);
    }

    // A global section of -1 means that no tab was asked for, so the default one opens.
    int first = VariablesGlobales::shopSection == -1 ? defaultSection : VariablesGlobales::shopSection;
    if (ShopSectionItem* tab = GetShopSectionItem(first)) OnSwitchSection(tab->item.get(), true);
    else OnSwitchSection(nullptr, false);

    // Indexed by the section's enum value, so each value must lie from 0 to 4; a section added
    // beyond that needs a larger array.
    std::vector<Transform*> bySection[5];
    for (auto& r : shopItems) {
        if (!r.item) continue;
        r.item->Initialize(r);
        bySection[static_cast<int>(r.section)].push_back(&r.item->transform());
    }
    for (auto& tab : shopSections)
        if (tab.section != ShopSectionType::COINS && tab.scrollController)
            tab.scrollController->InitializeFocusController(bySection[static_cast<int>(tab.section)]);

    // Items that need another one read its state through the link.
    for (auto& r : shopItems) {
        if (!r.hasOtherItemDependency || !r.item) continue;
        ShopItemData* needed = nullptr;
        for (auto& o : shopItems)
            if (o.id == r.dependencyItemID) needed = &o;
        // The link is null when the needed item is not in the catalogue or has no view.
        ShopItemBehaviour* neededView = needed ? needed->item : nullptr;
        if (auto* player = dynamic_cast<ShopItemPlayerWeaponBehaviour*>(r.item)) player->itemNeededToUnlock = neededView;
        if (auto* progress = dynamic_cast<ShopItemProgressBehaviour*>(r.item)) progress->itemNeededToUnlock = neededView;
    }
}

// ---- the window ----

bool ShopManager::IsShopOpen() const { return window && window->activeSelf(); }

void ShopManager::OpenShop() {
    // Sound and time stop only when a level is running; opened from a menu, the shop leaves both
    // alone.
    if (GameUIController::instance) {
        if (SoundManager* sound = SoundManager::Instance()) sound->SetListenerPaused(true);
        Engine::Instance()->SetTimeScale(0);
    }
    if (window) window->SetActive(true);
    // Game time: in a level it fires once the shop has closed and time runs again.
    Invoke("UpdateAlertIconForDailyOrRV", kAlertRefreshSeconds, [this] { UpdateAlertIconForDailyOrRV(); });
}

void ShopManager::OpenShop(ShopSectionType section) {
    // The tab is chosen before the window appears, so the shop does not open on the previous one.
    SwitchToSection(section);
    OpenShop();
}

void ShopManager::CloseShop() {
    PlayButton();
    if (window) window->SetActive(false);
    // A level that is paused as well stays frozen: sound and time are left stopped here, and
    // closing the shop does not resume the game behind the pause.
    if (PauseController::instance && PauseController::instance->paused) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->SetListenerPaused(false);
    Engine::Instance()->SetTimeScale(1);
}

ShopSectionItem* ShopManager::GetShopSectionItem(int id) {
    for (auto& tab : shopSections)
        if (tab.id == id) return &tab;
    return nullptr;
}

ShopSectionItem* ShopManager::GetShopSectionItem(const CustomCheckBoxBehaviour* tab) {
    if (!tab) return nullptr;
    for (auto& t : shopSections)
        if (t.item == tab) return &t;
    return nullptr;
}

// A section that has no tab leaves the current tab open.
void ShopManager::SwitchToSection(ShopSectionType section) {
    for (auto& tab : shopSections)
        if (tab.section == section) {
            OnSwitchSection(tab.item.get(), true);
            return;
        }
}

// The tab already open is left alone even when `state` is false, so it cannot be switched off
// without another taking its place. With `state` true the requested tab is spared the deselect
// pass; with false every tab is deselected and the fallback below picks the one to open.
void ShopManager::OnSwitchSection(CustomCheckBoxBehaviour* tab, bool state) {
    if (selectedShopSection && selectedShopSection->item == tab) return;
    for (auto& t : shopSections)
        if (t.item && (!state || t.item != tab)) t.item->OnDeselect();
    if (selectedShopSection && selectedShopSection->content) selectedShopSection->content->SetActive(false);
    selectedShopSection = nullptr;
    ShopSectionItem* chosen = state ? GetShopSectionItem(tab) : nullptr;
    // A tab that is neither asked for nor known: the global section's tab, else the first one.
    if (!chosen) chosen = GetShopSectionItem(VariablesGlobales::shopSection);
    if (!chosen && !shopSections.empty()) chosen = &shopSections.front();
    if (!chosen) return;
    selectedShopSection = chosen;
    if (chosen->item) chosen->item->OnSelect();
    if (chosen->content) chosen->content->SetActive(true);
}

void ShopManager::OnShowItem(int id) {
    if (!IsShopOpen()) OpenShop();
    StartCoroutine("CenterOnShopItem", CenterOnShopItem(id));
}

Routine ShopManager::CenterOnShopItem(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (!r) co_return;
    ShopSectionItem* tab = nullptr;
    for (auto& t : shopSections)
        if (t.section == r->section) {
            tab = &t;
            break;
        }
    if (!tab) co_return;
    OnSwitchSection(tab->item.get(), true);
    // Opening the shop in a level sets the time scale to 0, so a wait in game time would not end
    // until the shop closed.
    co_await WaitForSecondsRealtime(kCentreWaitSeconds);
    if (tab->scrollController && r->item) tab->scrollController->CenterOn(&r->item->transform());
}

void ShopManager::OnClickBuyItem(ShopItemBehaviour* view) {
    ShopItemData* r = GetShopItemData(view);
    if (!r) return;
    // The balance is compared here because Purchase makes no such comparison itself. Without a
    // currency object the balance counts as 0. With a price of 300, a balance of 250 leads to the
    // coin tab, while exactly 300 goes through.
    int coins = VirtualCurrency::instance ? VirtualCurrency::instance->coins() : 0;
    if (coins < r->price) {
        SwitchToSection(ShopSectionType::COINS);
        Log::Debug("ShopManager", "No tienes suficientes monedas!");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("buy_item");
    OnBuyItem(view, false);
}

void ShopManager::OnClickBuyIAPItem(const std::string& bundleID, int) {
    if (IAPManager* store = IAPManager::instance) store->BuyProductID(bundleID);
}

// The order of the list is the priority: when several labels are visible, the shop's own wins,
// then the level's. The result is null when none is visible, so callers have to test it.
Transform* ShopManager::GetCurrentEnabledCurrencyWidget() {
    const Ref<Text> labels[] = {
        coinsLabel,
        GameUIController::instance ? GameUIController::instance->coinsInGameLabel : Ref<Text>(),
        StartMenuManager::instance ? StartMenuManager::instance->currencyTxt : Ref<Text>(),
        MenuManager::instance ? MenuManager::instance->currencyLabel : Ref<Text>(),
        DailyRewardManager::instance ? DailyRewardManager::instance->coinsLabel : Ref<Text>(),
        StarterPackManager::instance ? StarterPackManager::instance->coinsLabel : Ref<Text>(),
    };
    for (const Ref<Text>& label : labels)
        if (Visible(label)) return &label->transform();
    return nullptr;
}

void ShopManager::UpdateAlertIconForDailyOrRV() {
    if (!dailyNotificationAlertIcon) return;
    bool daily = DailyRewardManager::instance && DailyRewardManager::instance->rewardAvailable();
    bool videos = RVForCoinsBehaviour::instance && RVForCoinsBehaviour::instance->canWatchVideos;
    dailyNotificationAlertIcon->SetActive(daily || videos);
}

// An owned cosmetic carries one of these two states in place of BOUGHT, so ownership of a NUN item
// is tested here and not with IsItemBought.
bool ShopManager::IsOwnedCosmetic(ShopItemState s) {
    return s == ShopItemState::SELECTED || s == ShopItemState::NOT_SELECTED;
}

// Answers for items whose owned state is BOUGHT; an owned cosmetic gives false. It also gives
// false while there is no shop, so a caller that runs before Awake sees nothing as owned.
bool ShopManager::IsItemBought(int id) {
    if (!instance) return false;
    for (auto& r : instance->shopItems)
        if (r.id == id) return r.state == ShopItemState::BOUGHT;
    return false;
}

// The pointer leads into shopItems, so a state written through it changes the shop's own record.
// Null means an unknown id.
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

// With true, every state is computed from the store again, which also loses SELECTED and DISABLED;
// the selection has to be applied afterwards. With false, the states stay and only the dependency
// pass runs, as needed after a single purchase.
void ShopManager::LoadLocalData(bool loadSavedData) {
    if (loadSavedData) {
        ShopItemSaveDataPackage store = readStore();
        for (auto& r : shopItems) {
            // A free item counts as owned as soon as the store holds anything.
            bool owned = std::any_of(store.items.begin(), store.items.end(),
                                     [&](const ShopItemSaveData& e) { return e.id == r.id || r.price == 0; });
            r.state = owned ? ShopItemState::BOUGHT : ShopItemState::UNLOCKED;
            // Cosmetics need their own owned state, since one of them is worn at a time.
            if (owned && r.section == ShopSectionType::NUN) r.state = ShopItemState::NOT_SELECTED;
        }
    }
    // Items that need another one are buyable once that one is owned.
    for (auto& r : shopItems) {
        if (!r.hasOtherItemDependency) continue;
        if (r.section != ShopSectionType::PLAYER && r.section != ShopSectionType::PROGRESS) continue;
        // Owned items keep their state, and a DISABLED one stays so until EnableShopItem or a full
        // load changes it.
        if (r.state != ShopItemState::LOCKED && r.state != ShopItemState::UNLOCKED) continue;
        ShopItemData* needed = nullptr;
        for (auto& o : shopItems)
            if (o.id == r.dependencyItemID) needed = &o;
        // The pass only moves records between LOCKED and UNLOCKED and tests for BOUGHT, so the
        // order of the records does not affect the result. An item whose needed id is not in the
        // catalogue ends up LOCKED.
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
    // Read before the event is added: should applying the event also put this item in the store,
    // the text written below replaces that one and the item is listed once for this purchase.
    std::string stored = PlayerPrefs::GetString(shopdata_key, "{}");
    // An empty stored text counts as no items yet: the purchase is stored, then applied.
    if (stored.empty()) stored = "{}";
    // A free grant is recorded with price 0, so the same event type serves for payments and gifts.
    BuyItemSaveEvent payload(free ? 0 : record.price, id);
    LocalSaveDataEvent event(DataEventType::BUY_ITEM, payload.ToJSON());
    // Nothing of the shop has been changed yet at this point, so a refused event ends the purchase
    // before the store or a record is touched.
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
        // A cosmetic is put on as soon as it is bought. This takes the mark off the previous one
        // and writes the new selection while the write is still open.
        SelectWeaponOnClick(id);
    } else {
        r->state = ShopItemState::BOUGHT;
    }
    if (!write.Commit()) {
        Log::Error("ShopManager", "purchase of item " + std::to_string(id) + " could not be stored; nothing bought");
        return false;
    }
    if (r->item) r->item->HideBuyButton();
    // The light reload keeps the selection just made and unlocks the items that were waiting for
    // this one.
    LoadLocalData(false);
    UpdateShop();
    // The level is told last, so that whatever it asks the shop in response is answered from the
    // refreshed records. OnBought takes the id from the view, hence the test for one.
    if (ShopLoader::instance && r->item) ShopLoader::instance->OnBought(r->item, free);
    return true;
}

// Replaces the local store with the server's list instead of merging the two. Ids without a record
// are dropped and repeated ones stay: 5, 5, 9999 is stored as 5, 5 when the catalogue has no 9999.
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

// Puts an item back into the store and its record without adding an event or asking for coins.
// Each call appends an entry, even for an id already listed.
void ShopManager::ReapplyPurchase(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (!r) return;
    ShopItemSaveDataPackage store = readStore();
    store.AddItem({id});
    PlayerPrefs::SetString(shopdata_key, store.ToJSON());
    // An owned cosmetic is left as it is, so the one being worn does not drop back to
    // NOT_SELECTED.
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

// Sets the stored key, the record and selectedWeapon together, so the three agree. It does not
// take the mark off the previous look: callers first run DeselectCurrentWeapon or a full load. An
// unknown id changes nothing.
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
    // Has to come first: it finds the old look through the stored key, which SelectWeapon
    // overwrites.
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

// Only UNLOCKED turns into DISABLED, so EnableShopItem can restore exactly that state. Locked and
// owned items pass through both calls unchanged.
void ShopManager::DisableShopItem(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (r && r->state == ShopItemState::UNLOCKED) r->state = ShopItemState::DISABLED;
}

void ShopManager::EnableShopItem(int id) {
    ShopItemData* r = GetShopItemDataByID(id);
    if (r && r->state == ShopItemState::DISABLED) r->state = ShopItemState::UNLOCKED;
}

// With 103, the pieces 101, 102, 104, 105 and 106 are disabled if they were buyable, and 103 keeps
// its state. An id outside 101 to 106 spares none of them.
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
        // Leaving here keeps the old key, so the grant is tried again the next time old data is
        // restored.
        if (!DataSyncController::instance || !DataSyncController::instance->AddNewEvent(event, false)) return;
        PlayerPrefs::DeleteKey(oldKey);
        if (write.Commit()) restored = true;
    };
    for (const auto& old : oldDataItems) {
        // For these keys being present is enough; their value is not read.
        if (!PlayerPrefs::HasKey(old.saveName)) continue;
        Log::Debug("ShopManager", "RESTORE DATA - Se ha restaurado:" + old.saveName);
        grant(old.itemID, old.saveName);
    }
    // Unlike the keys above, this one must also hold a number over 0; a stored 0 grants nothing.
    if (PlayerPrefs::HasKey("museum_lights") && PlayerPrefs::GetInt("museum_lights") > 0) {
        Log::Debug("ShopManager", "RESTORE DATA - Se ha restaurado datos del Bunker");
        grant(100, "museum_lights");
    }
    if (!restored) return;
    if (DataSyncController::instance) DataSyncController::instance->mustSendProgress = true;
    // The grants only add events and remove old keys, so the states are computed from the store
    // again, then the selection, then the views.
    LoadLocalData(true);
    UpdateSelectedWeapon();
    UpdateShop();
}

// Only plants the old keys, each with the value 1; the items are granted when RestoreOldData next
// runs.
void ShopManager::RestoreOldDataNow() {
    if (!DeveloperMode::enabled) {
        Log::Debug("ShopManager", "RestoreOldDataNow needs developer mode");
        return;
    }
    for (const auto& old : oldDataItems) PlayerPrefs::SetInt(old.saveName, 1);
    PlayerPrefs::SetInt("museum_lights", 1);
}

// Passes on the number for display; the balance itself is not changed here.
void ShopManager::UpdateCoins(int coins) {
    std::string text = std::to_string(coins);
    if (coinsLabel) coinsLabel->text = text;
    // Every screen that is loaded now; the others read the balance when they start.
    if (GameUIController::instance) GameUIController::instance->UpdateCoins(coins);
    if (StartMenuManager::instance) StartMenuManager::instance->UpdateCurrencyLabel(coins);
    if (MenuManager::instance) MenuManager::instance->UpdateCurrencyLabel(coins);
    if (DailyRewardManager::instance) DailyRewardManager::instance->UpdateCoins(coins);
    if (StarterPackManager::instance) StarterPackManager::instance->UpdateCoins(coins);
}


void ShopManager::PulseCoinsLabel() {
    if (!coinsLabel) return;
    Transform* t = &coinsLabel->transform();
    // The label grows to 1.1 times its size in one second and returns to 1 in another. `t` is a
    // plain pointer, so the callback tests the captured label first and leaves `t` unused if the
    // label is gone by then.
    Tweens::DOScale(t, Vector3(1.1f, 1.1f, 1.1f), 1.0f)->SetEase(Ease::OutElastic)->OnComplete([t, label = coinsLabel] {
        if (label) Tweens::DOScale(t, Vector3::one(), 1.0f)->SetEase(Ease::OutBack);
    });
}

// The first row of the escape type decides: if it lacks the difficulty the answer is 0, and later
// rows are not searched. Numbers that match no enum value also give 0.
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
    // A difficulty without a row costs 0, which a caller cannot tell from a row priced at 0.
    return 0;
}
