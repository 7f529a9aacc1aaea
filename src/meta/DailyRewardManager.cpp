#include "meta/DailyRewardManager.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void DailyRewardManager::Awake() { instance = this; }

void DailyRewardManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DailyRewardManager::CheckDailyRewardOnStart() {
    Log::Debug("DailyRewardManager", "daily-reward check at the menu's start (window not built yet)");
}

void DailyRewardManager::UpdateCoins(int coins) {
    if (coinsLabel) coinsLabel->text = std::to_string(coins);
}

void DailyRewardManager::OpenWindow() {
    Log::Debug("DailyRewardManager", "daily-reward window asked to open (not built yet)");
}
