#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "progress/EscapeByDifficulty.h"
#include "progress/OldDataItem.h"
#include "progress/RewardByEscape.h"
#include "progress/ShopItemData.h"

class ShopItemBehaviour;
class Text;

// The shop's model: the catalogue, which items the install owns, the selected nun cosmetic, and the
// one purchase through which an item becomes owned, paid or granted. A persistent manager of the
// configuration scene. Coins never change here: a purchase is a BUY_ITEM save event.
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
    int defaultSection = 1;
    int selectedWeapon = 0;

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

    // The shop window.
    void OpenShop();
    // The coin label on screen now (active and enabled), in order: the shop's, the level's, the main
    // menu's; null when none is. The coin fly sends its coins there.
    GameObject* GetCurrentEnabledCurrencyWidget() const;

    // Coins shown on every coin label that exists.
    void UpdateCoins(int coins);
    void PulseCoinsLabel();

    // First matching rows; 0 when the table has none.
    int EscapeReward(int escapeType, int difficultyMode) const;
    int ExtraLifePrice(int difficultyMode) const;

    void Awake() override;

private:
    bool Purchase(ShopItemData& record, bool free);
    static bool IsOwnedCosmetic(ShopItemState s);
};
