#include "chapters/DreamModeManager.h"

#include "screens/GameUIController.h"

void DreamModeManager::OnLost() {
    if (lost) return;
    lost = true;
    if (GameUIController* ui = GameUIController::instance) ui->ShowGameOver();
}
