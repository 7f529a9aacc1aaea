#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "progress/EscapeByDifficulty.h"
#include "progress/OldDataItem.h"
#include "progress/RewardByEscape.h"
#include "progress/ShopItemData.h"
#include "progress/ShopSectionItem.h"

class Canvas;
class CustomCheckBoxBehaviour;
class GameObject;
class ShopItemBehaviour;
class StarterPackButtonBehaviour;
class Text;
class Transform;

// The shop's model: the catalogue, which items the install owns, the selected nun cosmetic, and the
// one purchase through which an item becomes owned, paid or granted. A persistent manager of the
// configuration scene. Coins never change here: a purchase is a BUY_ITEM save event. Its window (one
// tab per section, the item views, the coin tab) is built with it and opens over any screen.
class ShopManager : public Behaviour {
public:
    static inline InstanceSlot<ShopManager> instance;
    static constexpr const char* shopdata_key = "shop_data";
    static constexpr const char* selectedWeaponKey = "nun_weapon";

    std::vector<ShopItemData> shopItems;
    std::vector<RewardByEscape> escapeRewards;
    std::vector<EscapeByDifficulty> extraLifePrices;
    std::vector<OldDataItem> oldDataItems;
    Ref<Text> coinsLabel;
    int defaultSection = 1;  // tab record id opened first while no tab was asked for
    int selectedWeapon = 0;

    // The window. Tabs and the item views' colours are set before the shop's creation.
    std::vector<ShopSectionItem> shopSections;
    ShopSectionItem* selectedShopSection = nullptr;  // the open tab
    Ref<Canvas> shopCanvas;
    int canvasOrder = 30;  // over the menus and the in-game interface
    Ref<GameObject> window;
    Color selectedTextColor, deselectedTextColor, selectedBackgroundColor, notSelectedBackgroundColor,
        lockedBackgroundColor, unlockedBackgroundColor;
    Ref<Text> rewardsLeftText;  // the coin tab's daily-reward counter, written by the daily rewards
    Ref<StarterPackButtonBehaviour> starterPackButton;
    Ref<GameObject> dailyNotificationAlertIcon;

    // Opening and closing. In a level the shop stops game time and sound while it is open.
    void OpenShop();
    void OpenShop(ShopSectionType section);
    void CloseShop();
    bool IsShopOpen() const;
    // Tabs.
    void SwitchToSection(ShopSectionType section);
    void OnSwitchSection(CustomCheckBoxBehaviour* tab, bool state);
    ShopSectionItem* GetShopSectionItem(int id);
    ShopSectionItem* GetShopSectionItem(const CustomCheckBoxBehaviour* tab);
    // Opens the shop if needed and centres the item with that id in its tab.
    void OnShowItem(int id);
    // The buy button of an item view: too few coins open the coin tab instead.
    void OnClickBuyItem(ShopItemBehaviour* view);
    void OnClickBuyIAPItem(const std::string& bundleID, int currency);
    // The coin label visible now (the coin fly's target), or null.
    Transform* GetCurrentEnabledCurrencyWidget();
    void UpdateAlertIconForDailyOrRV();

    // The record with that id, or null (logged) when the catalogue has none.
    ShopItemData* GetShopItemDataByID(int id);
    ShopItemData* GetShopItemData(const ShopItemBehaviour* view);
    // The one ownership test of the game's items: the record's state is BOUGHT. An id the catalogue
    // lacks is not owned; without a shop nothing is. (Nun cosmetics are owned as SELECTED or
    // NOT_SELECTED; their choice goes through IsWeaponAvailable.)
    static bool IsItemBought(int id);

    // A purchase: its event, its coins and the owned item in one ledger write. True when bought; on
    // false nothing was delivered or charged.
    bool BuyItemByID(int id, bool free);
    bool OnBuyItem(ShopItemBehaviour* view, bool free);
    void LoadLocalData(bool loadSavedData);
    // The server's owned list replaces the local one.
    void OnGetServerData(const std::vector<int>& ids);
    // After the server's list, a purchase the server has not seen yet (queued after the upload began)
    // is owned again.
    void ReapplyPurchase(int id);
    void UpdateShop();
    // The states and the selected cosmetic read again from the store (after a ledger write that failed).
    void ReloadFromStore();

    void SelectWeapon(int id, bool updateItem);
    void SelectWeaponOnClick(int newID);
    void DeselectCurrentWeapon();
    void UpdateSelectedWeapon();
    bool IsWeaponAvailable(int id);

    void DisableAllMaskPiecesExcept(int id);
    void EnableAllDisabledMaskPieces();
    void DisableShopItem(int id);
    void EnableShopItem(int id);

    void RestoreOldData();
    // Developer hook: marks every old purchase key as bought. Only with developer mode on.
    void RestoreOldDataNow();


    // Coins shown on every coin label that exists.
    void UpdateCoins(int coins);
    void PulseCoinsLabel();

    // First matching rows; 0 when the table has none.
    int EscapeReward(int escapeType, int difficultyMode) const;
    int ExtraLifePrice(int difficultyMode) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void BuildShop();
    Routine CenterOnShopItem(int id);
    int languageToken_ = 0;
    bool Purchase(ShopItemData& record, bool free);
    static bool IsOwnedCosmetic(ShopItemState s);
};
