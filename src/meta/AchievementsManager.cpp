#include "meta/AchievementsManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/json/JsonValue.h"

void AchievementsManager::Awake() { instance = this; }

void AchievementsManager::OnCompleteAchievementAll(AchievementType type, AchievementTarget target) {
    Log::Debug("AchievementsManager", "complete all " + std::to_string(static_cast<int>(type)) + "/" +
                                          std::to_string(static_cast<int>(target)));
}

void AchievementsManager::OnCompleteAchievementCustomStep(AchievementType type, AchievementTarget target, int step) {
    Log::Debug("AchievementsManager", "custom step " + std::to_string(static_cast<int>(type)) + "/" +
                                          std::to_string(static_cast<int>(target)) + " " + std::to_string(step));
}

void AchievementsManager::OnCompleteAchievementStep(AchievementType type, AchievementTarget target) {
    Log::Debug("AchievementsManager", "step " + std::to_string(static_cast<int>(type)) + "/" +
                                          std::to_string(static_cast<int>(target)));
}

bool AchievementsManager::isAchievementCompleted(AchievementType) const { return false; }

void AchievementsManager::GetAchievementsDataFromServer(const JsonValue& reply) {
    if (!reply.Has("achievements")) Log::Debug("AchievementsManager", "login reply has no achievements");
}

void AchievementsManager::SyncLocalAchievementsWithServer() {}

void AchievementsManager::ShowWindow() { Log::Debug("AchievementsManager", "achievements window asked to open (not built yet)"); }
