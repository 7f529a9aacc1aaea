/*
 * Places the movable items and shows the coin packs when a level starts. Awake builds the records;
 * Start deals with the coins at once but delays ReorderItems, since containers join the list in
 * their own Start. That pass draws a container for each item still present, moves the item into
 * it, then corrects the cup and lets the player's drawer load. DrawContainer checks the slot that
 * PutInto relies on.
 */
#include "level/ItemsManager.h"

#include <algorithm>

#include "chapters/PlayerDrawerBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace {
constexpr const char* kLog = "ItemsManager";
}

void ItemsManager::Awake() {
    instance = this;
    containers.clear();
    // The shorter list sets the count: five kinds and four items give four records.
    size_t n = std::min(reorderableTypes.size(), reorderableObjects.size());
    for (size_t i = 0; i < n; ++i) reorderableItems.push_back({reorderableTypes[i], reorderableObjects[i]});
}

void ItemsManager::Start() {
    Invoke("ReorderItems", kReorderDelay, [this] { ReorderItems(); });
    EnableCoinPacks();
}

void ItemsManager::EnableCoinPacks() {
    std::vector<GameObject*> left;
    for (const auto& pack : coinPacks)
        if (pack) {
            pack->SetActive(false);
            left.push_back(pack.get());
        }
    if (VariablesGlobales::IsDreamMode()) return;
    // A shown pack leaves `left`, so none is drawn twice; with three packs and a grant of five,
    // the loop ends after three.
    for (int i = 0; i < VariablesGlobales::currencyCoinsInSchool && !left.empty(); ++i) {
        auto chosen = left.begin() + Random::Range(0, static_cast<int>(left.size()));
        (*chosen)->SetActive(true);
        left.erase(chosen);
    }
}

ItemsContainerBehaviour* ItemsManager::DrawContainer(const ItemPositionData& entry,
                                                     const std::vector<ItemsContainerBehaviour*>& used) const {
    auto free = [&](ItemsContainerBehaviour* c) {
        return c && c->ContainsItem(entry) && std::find(used.begin(), used.end(), c) == used.end();
    };
    // Without this test the loop below would never end when nothing fits; it also catches an empty
    // list before a draw is made.
    if (std::none_of(containers.begin(), containers.end(), [&](const auto& c) { return free(c.get()); }))
        return nullptr;
    // Drawing again until a free container with a matching slot comes up is a uniform choice among them.
    for (;;) {
        ItemsContainerBehaviour* c = containers[Random::Range(0, static_cast<int>(containers.size()))].get();
        if (free(c)) return c;
    }
}

// Needs a live item and a container with a matching slot. Parenting comes first because the local
// angles count from the new parent.
void ItemsManager::PutInto(const ItemPositionData& entry, ItemsContainerBehaviour& container) {
    Transform* slot = container.GetPositionForItem(entry);
    Transform& item = entry.item->transform();
    item.SetParent(&container.transform());
    item.SetPosition(slot->position());
    item.SetLocalEulerAngles(slot->localEulerAngles());
}

// Reads the cup's present position, so the cup must be moved first; a cup at height 1.0 puts the
// cushion at 0.8.
void ItemsManager::PutCushionUnder(const ItemPositionData& cup, bool shown) {
    if (!cojin || !cup.item) return;
    cojin->transform().SetPosition(cup.item->transform().position() - Vector3::up() * kCushionBelow);
    cojin->SetActive(shown);
}

ItemPositionData* ItemsManager::FirstOfType(itemName type) {
    for (auto& entry : reorderableItems)
        if (entry.type == type) return &entry;
    return nullptr;
}

bool ItemsManager::AnyChapterCompleted() {
    TvBehaviour* tv = TvBehaviour::instance;
    // Having no TvBehaviour counts as no completed chapter, which sends the cup to its start
    // place.
    return tv && tv->CompletedChapters() > 0;
}

void ItemsManager::ReorderItems() {
    std::vector<ItemsContainerBehaviour*> used;
    for (const ItemPositionData& entry : reorderableItems) {
        if (!entry.item) {
            Log::Debug(kLog, "a movable item of the list is gone");
            continue;
        }
        ItemsContainerBehaviour* container = DrawContainer(entry, used);
        if (!container) {
            Log::Debug(kLog, "no free container for \"" + entry.item->name + "\"; it stays where it is");
            continue;
        }
        PutInto(entry, *container);
        Log::Debug(kLog, "\"" + entry.item->name + "\" is put into \"" + container->gameObject()->name + "\"");
        used.push_back(container);
        if (entry.type == itemName::CUP) PutCushionUnder(entry, true);
    }
    // Comes after the loop so that it overrides the cup's random spot.
    if (!AnyChapterCompleted()) SetGrialOnStartPosition();
    if (PlayerDrawerBehaviour* drawer = PlayerDrawerBehaviour::instance) drawer->LoadItems();
}

void ItemsManager::SetGrialOnStartPosition() {
    ItemPositionData* cup = FirstOfType(itemName::CUP);
    if (!cup || !cup->item || !cupStartPosition) return;
    cup->item->transform().SetPosition(cupStartPosition->transform().position());
    PutCushionUnder(*cup, false);
}

void ItemsManager::ReorderItem(itemName itemType) {
    ItemPositionData* entry = FirstOfType(itemType);
    if (!entry || !entry->item) return;
    if (ItemsContainerBehaviour* container = DrawContainer(*entry, {})) PutInto(*entry, *container);
    // Runs even when no container was drawn: the cup then stays put and the cushion appears under
    // it.
    if (itemType == itemName::CUP) PutCushionUnder(*entry, true);
}
