/*
 * Opens the extra-time offer and passes the answer to the dream-mode manager, which either carries
 * on or ends the dream. The price shown is the field that is charged.
 */
#include "screens/ExtraTimeWindowController.h"

#include <string>

#include "chapters/DreamModeManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Text.h"
#include "screens/GameUIController.h"

void ExtraTimeWindowController::OnShowWindow() {
    GameUIController::SetShown(window, true);
    if (priceLabel) priceLabel->text = std::to_string(extraTimePrice);
}

void ExtraTimeWindowController::CloseWindow() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button", 1.0f);
    GameUIController::SetShown(window, false);
}

void ExtraTimeWindowController::ClickBuyTime() {
    // When the payment fails, nothing is closed or resumed and both choices remain.
    if (!GameUIController::PayInLevel(extraTimePrice, CurrencySpendType::EXTRA_TIME)) return;
    // The window is hidden before the dream is told to go on.
    CloseWindow();
    if (DreamModeManager* dream = DreamModeManager::instance) dream->OnPaidToContinue();
}

void ExtraTimeWindowController::ClickContinue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button", 1.0f);
    if (DreamModeManager* dream = DreamModeManager::instance) dream->OnLost();
    CloseWindow();
}
