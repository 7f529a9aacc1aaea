#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "screens/PuzzleType.h"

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
    // Steps completed by the game, newest last (the puzzles' own steps arrive with the hints).
    struct Step {
        PuzzleType type;
        int step;
    };
    std::vector<Step> completedSteps;
    static void OnCompleteStep(PuzzleType type, int step) {
        if (instance) instance->completedSteps.push_back({type, step});
    }
    static void OnUsedItem(int id) {
        if (instance) instance->used.push_back(id);
    }
    void Awake() override { instance = this; }
};
