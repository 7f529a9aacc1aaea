#pragma once
#include <string>
#include <vector>

#include "progress/DataSyncController.h"
#include "progress/ShopCatalogue.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "support/TestWorld.h"

// The progress store's managers on one persistent object, with a small catalogue: free item 0 and
// paid cosmetic 1 (NUN), items 205/206 (206 needs 205), the bunker 100 and the mask pieces 101..106.
class ProgressWorld : public TestWorld {
protected:
    ProgressWorld();
    // Creates the managers (as the configuration scene does) and runs their start.
    void StartManagers();
    static ShopCatalogue SmallCatalogue();

    DataSyncController& sync() { return *DataSyncController::instance; }
    ShopManager& shop() { return *ShopManager::instance; }
    VirtualCurrency& wallet() { return *VirtualCurrency::instance; }
    ShopItemState StateOf(int id) { return shop().GetShopItemDataByID(id)->state; }
    std::vector<int> StoredOwnedIds();
    int QueuedEvents();
    bool TakeCoin(int amount);
};
