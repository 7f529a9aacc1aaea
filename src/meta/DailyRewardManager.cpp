#include "meta/DailyRewardManager.h"

#include "platform/core/Log.h"

void DailyRewardManager::Awake() { instance = this; }

void DailyRewardManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DailyRewardManager::CheckDailyRewardOnStart() {
    Log::Debug("DailyRewardManager", "daily-reward check at the menu's start (window not built yet)");
}
