#pragma once
#include "meta/DailyRewardManager.h"
#include "platform/device/Clock.h"
#include "platform/storage/PlayerPrefs.h"

// The day's reward taken just now, so that the main menu does not open its window at start.
inline void TakeTodaysReward() {
    PlayerPrefs::SetInt(DailyRewardManager::dr_day_key, 1);
    PlayerPrefs::SetString(DailyRewardManager::dr_time_key, Clock::UtcNowIso8601());
}
