#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The hint model: which puzzle items were seen, taken and used. The hints themselves arrive with the screens.
class TipsManager : public Behaviour {
public:
    static inline InstanceSlot<TipsManager> instance;
    std::vector<int> seen, taken, used;

    static void OnSeenItem(int id) {
        if (instance) instance->seen.push_back(id);
    }
    static void OnTakeItem(int id) {
        if (instance) instance->taken.push_back(id);
    }
    static void OnUsedItem(int id) {
        if (instance) instance->used.push_back(id);
    }
    void Awake() override { instance = this; }
};
