#pragma once
#include <vector>

#include "level/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class TakeableObject;

// The drawer in the start room, which holds the rewards of completed chapters at every level start: the
// wearable mask once the last chapter is done, and in place of the tools' parts that stand in the room, the
// tools those chapters taught.
class PlayerDrawerBehaviour : public OpenCloseBehaviour {
public:
    static inline InstanceSlot<PlayerDrawerBehaviour> instance;

    Ref<GameObject> bootsPosition, dollPosition, gunPosition, maskPosition;  // slots in the drawer
    Ref<TakeableObject> maskTakeable;  // the wearable mask
    // What stands in the room while the reward is not earned.
    std::vector<Ref<GameObject>> bootsItemsToDisable, dollItemsToDisable, gunItemsToDisable;

    void Initialize() override;
    // After the level's item placement.
    void LoadItems();
};
