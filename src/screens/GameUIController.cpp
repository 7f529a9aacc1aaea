#include "screens/GameUIController.h"

#include "foundation/ProgressManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void GameUIController::Awake() { instance = this; }

void GameUIController::OnDestroy() {
    // Non-null exactly while the game scene is loaded.
    if (instance == this) instance = nullptr;
}

void GameUIController::ShowNewDayPanel() {
    ProgressManager* progress = ProgressManager::instance;
    if (!progress) return;
    if (progress->day < totalDaysAvailable) {
        ++progress->day;
        Log::Debug("GameUIController", "new day " + std::to_string(progress->day));
    } else {
        gameOver = true;
        Log::Debug("GameUIController", "game over");
    }
}

void GameUIController::UpdateCoins(int coins) {
    if (coinsInGameLabel) coinsInGameLabel->text = std::to_string(coins);
}
