#include "progress/RestoreOldSaveData.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/LedgerWrite.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"

void RestoreOldSaveData::Start() {
    if (oldSaveName.empty() || !PlayerPrefs::HasKey(oldSaveName)) return;
    if (bunker) {
        if (PlayerPrefs::GetInt(oldSaveName) <= 0) return;
        Log::Debug("RestoreOldSaveData", "Se ha restaurado datos del Bunker");
    } else {
        Log::Debug("RestoreOldSaveData", "Se ha restaurado:" + oldSaveName);
    }
    ShopManager* shop = ShopManager::instance;
    ShopItemBehaviour* view = gameObject()->GetComponent<ShopItemBehaviour>();
    const ShopItemData* record = shop && view ? shop->GetShopItemData(view) : nullptr;
    if (!record) return;
    // Granted free, as the shop's own migration grants the same old keys; the key goes in the same
    // write as the grant, so the item is restored exactly once.
    LedgerWrite write;
    if (!shop->BuyItemByID(record->id, true)) return;
    PlayerPrefs::DeleteKey(oldSaveName);
    if (!write.Commit()) Log::Error("RestoreOldSaveData", "the restored item could not be stored; it is tried again at the next start");
}
