#pragma once
#include <vector>

#include "level/ClothVariant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

// One slot of the laundry's clothes line: where a child stands to hang or take a cloth, and the cloths that
// can hang there, one per kind.
class TenderetePositionBehaviour : public Behaviour {
public:
    Ref<GameObject> taskPosition;
    std::vector<ClothVariant> clothes;
    std::vector<Ref<GameObject>> clothObjects;  // level data, gathered into `clothes` at wake
    std::vector<clothType> clothTypes;
    ClothVariant currentCloth;
    bool busy = false;     // reserved by a child on its way
    bool hasCloth = false;

    // Hangs the cloth of `type` (the one hung before is not taken down) and frees the slot.
    void SetCloth(clothType type);
    // Takes the hanging cloth down, frees the slot and tells which kind it was.
    clothType TakeCloth();

    void Awake() override;
};

// The laundry's clothes line: hands its slots out to washers (empty ones) and ironers (hung ones), in order.
class TendereteBehaviour : public Behaviour {
public:
    static inline InstanceSlot<TendereteBehaviour> instance;
    std::vector<Ref<TenderetePositionBehaviour>> tenderetePositions;

    // The first slot with no cloth and no child on its way, now reserved; null when there is none.
    TenderetePositionBehaviour* GetAvailablePosition();
    // The first slot with a cloth and no child on its way, now reserved; null when there is none.
    TenderetePositionBehaviour* GetClothPosition();
    void OnArriveChildToSetCloth(TenderetePositionBehaviour* slot, clothType type);
    clothType OnArriveChildToTakeCloth(TenderetePositionBehaviour* slot);

    void Awake() override;
    // Every slot starts with a random cloth, so the ironers find work at once.
    void Start() override;

private:
    // Hangs the first cloths once, at the line's start or at the first child's question if that comes first.
    void HangFirstCloths();
    bool hung_ = false;
};
