#include "foundation/ProgressManager.h"

#include "screens/GameUIController.h"

void ProgressManager::Awake() {
    instance = this;
    day = 1;
}

void ProgressManager::OnBoughtExtraLife() {
    --day;
    if (GameUIController::instance) GameUIController::instance->ShowNewDayPanel();
}

void ProgressManager::OnRewardedVideoFailedOrSkip() {
    if (GameUIController::instance) GameUIController::instance->ShowNewDayPanel();
}

void ProgressManager::OnDestroy() {
    // The day counter belongs to the game scene; it reads as absent once that scene is gone.
    if (instance == this) instance = nullptr;
}
