#include "screens/GameUIController.h"

#include "foundation/ProgressManager.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Text.h"

bool GameUIController::lastRunGameOver = false;
const bool GameUIController::runStateReset = StaticState::Register([] { lastRunGameOver = false; });

void GameUIController::Awake() {
    instance = this;
    lastRunGameOver = false;
}

void GameUIController::OnDestroy() {
    // Non-null exactly while the game scene is loaded.
    if (instance == this) {
        instance = nullptr;
        lastRunGameOver = gameOver;
    }
}

bool GameUIController::RunIsGameOver() {
    if (GameUIController* ui = instance) return ui->gameOver;
    return lastRunGameOver;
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
