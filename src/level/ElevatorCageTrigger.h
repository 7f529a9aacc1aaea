#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// The crafting lift's cage: it counts the items lying in it.
class ElevatorCageTrigger : public Behaviour {
public:
    static inline InstanceSlot<ElevatorCageTrigger> instance;
    std::vector<Ref<Collider>> items;
    // The recipes known, set by the chapter hub once their chapters are done.
    bool dollRecipeSet = false, gunRecipeSet = false, bootsRecipeSet = false;

    void EnableDollRecipe() { dollRecipeSet = true; }
    void EnableGunRecipe() { gunRecipeSet = true; }
    void EnableBootsRecipe() { bootsRecipeSet = true; }

    // Forgets an item taken out of the cage; nothing when it is not there.
    void RemoveItem(Collider* c) {
        items.erase(std::remove_if(items.begin(), items.end(), [c](const Ref<Collider>& r) { return !r || r == c; }),
                    items.end());
    }
    void Awake() override { instance = this; }
};
