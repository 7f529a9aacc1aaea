#pragma once
#include "meta/DailyRewardItemState.h"

// One day of the ladder (scene data): its number, its coins and its row's state.
struct DailyRewardData {
    int day = 1;     // 1 to 7
    int reward = 0;  // coins
    DailyRewardItemState state = DailyRewardItemState::NOT_INITIALIZED;
};
