#pragma once
#include <vector>

#include "level/ItemPositionData.h"
#include "level/ItemsContainerBehaviour.h"
#include "level/itemName.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

// Shuffles the level's loose items at every load: half a second after the level starts each movable item
// goes into a random container with a slot of its kind, at most one item per container; and a random choice
// of coin packs, as many as the difficulty grants, is shown. The cup has its own rules: a cushion under it,
// and a fixed start place until the first chapter is completed.
class ItemsManager : public Behaviour {
public:
    static inline InstanceSlot<ItemsManager> instance;
    static constexpr float kReorderDelay = 0.5f;   // seconds after start
    static constexpr float kCushionBelow = 0.2f;   // metres under the cup

    std::vector<ItemPositionData> reorderableItems;
    // The containers that have started, in that order.
    std::vector<Ref<ItemsContainerBehaviour>> containers;
    Ref<GameObject> pinkDoor;
    Ref<GameObject> cojin;             // the cushion shown under the cup
    Ref<GameObject> cupStartPosition;  // where the cup waits until a chapter is completed
    std::vector<Ref<GameObject>> coinPacks;

    // A level file gives `reorderableItems` as two lists of the same length, the kinds and the items; they
    // are joined into the records at creation.
    std::vector<itemName> reorderableTypes;
    std::vector<Ref<GameObject>> reorderableObjects;

    // The placement pass (0.5 s after start).
    void ReorderItems();
    // Hides every coin pack, then shows as many random ones as the difficulty grants (none in dream mode).
    void EnableCoinPacks();
    // The cup back at its start place, the cushion hidden.
    void SetGrialOnStartPosition();
    // Moves the first item of that kind into a random container with a matching slot, occupied or not.
    void ReorderItem(itemName itemType);

    void Awake() override;
    void Start() override;

private:
    // The first item of that kind, or null.
    ItemPositionData* FirstOfType(itemName type);
    // A container drawn at random among `containers` until one takes the item and is not in `used`;
    // null when none does.
    ItemsContainerBehaviour* DrawContainer(const ItemPositionData& entry,
                                           const std::vector<ItemsContainerBehaviour*>& used) const;
    // Into the container, at its first slot of the item's kind, turned as that slot.
    static void PutInto(const ItemPositionData& entry, ItemsContainerBehaviour& container);
    // The cushion 0.2 under the cup, shown or hidden.
    void PutCushionUnder(const ItemPositionData& cup, bool shown);
    static bool AnyChapterCompleted();
};
