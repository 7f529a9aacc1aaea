#pragma once
#include <vector>

#include "level/ClothVariant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A laundry prop a child works at (the sink, the ironing board): where the child stands, the tool lying on
// it, and one cloth object per kind, shown while a child works on that kind.
class LaundryTaskProp : public Behaviour {
public:
    Ref<GameObject> taskPosition;
    std::vector<ClothVariant> clothes;
    // The level gives the cloths as two lists of one length, gathered into `clothes` when the prop wakes.
    std::vector<Ref<GameObject>> clothObjects;
    std::vector<clothType> clothTypes;
    Ref<GameObject> currentCloth;
    bool clothInUse = false;

    // A child starts: the tool leaves the prop and the cloth of `type` lies on it.
    void StartTaskWithCloth(clothType type);
    // The child is done: the tool is back and the cloth gone.
    void EndTask();

    void Awake() override;

protected:
    virtual GameObject* Tool() const = 0;
};
