/*
 * Sets up the progress managers over a small fixed catalogue and reads back what they have stored.
 * The constructor makes the catalogue current before StartManagers creates the managers. Since
 * sync, shop and wallet dereference the managers' instances, StartManagers must run before them
 * and before TakeCoin.
 */
#include "support/ProgressWorld.h"

#include "platform/storage/PlayerPrefs.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/TakeCoinSaveEvent.h"

ProgressWorld::ProgressWorld() { ShopCatalogue::SetCurrent(SmallCatalogue()); }

ShopCatalogue ProgressWorld::SmallCatalogue() {
    ShopCatalogue c;
    auto add = [&](int id, ShopSectionType s, int price, int dependsOn = -1) {
        ShopItemData d;
        d.id = id;
        d.name = "item_" + std::to_string(id);
        d.section = s;
        d.price = price;
        d.hasOtherItemDependency = dependsOn >= 0;
        // Item 0 exists, so a 0 here does not by itself mean "no dependency"; the flag above
        // decides. Item 206 gets true and 205, item 1 gets false and 0.
        d.dependencyItemID = dependsOn < 0 ? 0 : dependsOn;
        c.shopItems.push_back(d);
    };
    add(0, ShopSectionType::NUN, 0);
    add(1, ShopSectionType::NUN, 300);
    add(205, ShopSectionType::PLAYER, 400);
    add(206, ShopSectionType::PLAYER, 800, 205);
    add(100, ShopSectionType::PROGRESS, 1500);
    for (int id = 101; id <= 106; ++id) add(id, ShopSectionType::PROGRESS, 1000);
    c.oldDataItems.push_back({1, "old_halo_bought"});
    return c;
}

void ProgressWorld::StartManagers() {
    GameObject* m = Make("Managers");
    m->AddComponent<VirtualCurrency>();
    m->AddComponent<ShopManager>();
    m->AddComponent<DataSyncController>();
    Step();
}

std::vector<int> ProgressWorld::StoredOwnedIds() {
    ShopItemSaveDataPackage p;
    // Reads the saved text and not the manager's memory; with nothing saved yet, the default is an
    // empty JSON object.
    ShopItemSaveDataPackage::FromJSON(PlayerPrefs::GetString("shop_data", "{}"), p);
    std::vector<int> ids;
    for (auto& i : p.items) ids.push_back(i.id);
    return ids;
}

int ProgressWorld::QueuedEvents() { return static_cast<int>(DataSyncController::StoredQueue().events.size()); }

bool ProgressWorld::TakeCoin(int amount) {
    return sync().AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(amount).ToJSON()), false);
}
