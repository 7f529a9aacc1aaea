/*
 * Collects a container's typed slots in Awake and hands the container to the item manager in
 * Start, so its slots are known before the manager draws containers.
 */
#include "level/ItemsContainerBehaviour.h"

#include "level/ItemsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "ItemsContainerBehaviour";
}

bool ItemsContainerBehaviour::ContainsItem(const ItemPositionData& item) const { return GetPositionForItem(item); }

Transform* ItemsContainerBehaviour::GetPositionForItem(const ItemPositionData& item) const {
    // The first match wins, so a second slot of the same kind is passed over.
    for (const auto& slot : positions)
        if (slot && slot->type == item.type) return &slot->transform();
    return nullptr;
}

void ItemsContainerBehaviour::Awake() {
    positions.clear();
    for (ItemPositionBehaviour* slot : gameObject()->GetComponentsInChildren<ItemPositionBehaviour>()) positions.emplace_back(slot);
}

void ItemsContainerBehaviour::Start() {
    // ItemsManager empties its list in its own Awake, so an entry added that early could be lost.
    if (ItemsManager* manager = ItemsManager::instance)
        manager->containers.emplace_back(this);
    else
        Log::Debug(kLog, "no item placement in the level; \"" + gameObject()->name + "\" stays empty");
}
