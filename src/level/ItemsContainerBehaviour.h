#pragma once
#include <vector>

#include "level/ItemPositionBehaviour.h"
#include "level/ItemPositionData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Transform;

// A drawer, shelf or box that can receive one movable item at level start, at one of its slots.
class ItemsContainerBehaviour : public Behaviour {
public:
    // Its slots: its own object's and its active descendants', in hierarchy order (collected at creation).
    std::vector<Ref<ItemPositionBehaviour>> positions;
    bool notAvailableInLastChapter = false;

    // Some slot takes the item's kind.
    bool ContainsItem(const ItemPositionData& item) const;
    // The first slot of the item's kind, or null.
    Transform* GetPositionForItem(const ItemPositionData& item) const;

    // Collects the slots.
    void Awake() override;
    // Joins the placement's list of containers.
    void Start() override;
};
