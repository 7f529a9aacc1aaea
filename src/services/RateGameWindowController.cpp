/*
 * Handles the two answers of the rating window: both report to analytics and close it, while only
 * the rating answer opens the store page, stores a flag for the escape type and completes the
 * achievement.
 */
#include "services/RateGameWindowController.h"

#include "foundation/VariablesGlobales.h"
#include "meta/AchievementsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsController.h"

namespace {
void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
}
}  // namespace

std::string RateGameWindowController::ClickRateKey(int escapeType) { return "click_rate_" + std::to_string(escapeType); }

// CloseWindow hides these buttons separately from the window, so each enabling must show them
// again.
void RateGameWindowController::OnEnable() {
    if (optionsButtons) optionsButtons->SetActive(true);
}

void RateGameWindowController::ClickRateGame() {
    PlayButton();
    Application::OpenURL(storePageAddress);
    // Records the click, not an actual rating, which is not known here. For escape type 2 the key
    // is "click_rate_2".
    PlayerPrefs::SetInt(ClickRateKey(VariablesGlobales::escapeType), 1);
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnClickRateGame("complete");
    if (AchievementsManager* achievements = AchievementsManager::instance)
        achievements->OnCompleteAchievementAll(AchievementType::RATE_GAME, AchievementTarget::COMPLETE);
    CloseWindow();
}

void RateGameWindowController::ClickRateLater() {
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnClickRateGame("later");
    PlayButton();
    CloseWindow();
}

void RateGameWindowController::CloseWindow() {
    gameObject()->SetActive(false);
    if (optionsButtons) optionsButtons->SetActive(false);
}
