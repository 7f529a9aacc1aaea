#pragma once

// What a daily-reward row shows.
enum class DailyRewardItemState {
    NOT_INITIALIZED = 0,
    INITIALIZED = 1,
    REWARD_NOT_AVAILABLE = 2,
    NEXT_REWARD = 3,
    REWARD_AVAILABLE = 4,
    REWARD_COMPLETED = 5,
};
