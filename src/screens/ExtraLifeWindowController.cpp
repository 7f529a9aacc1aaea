/*
 * Opens the extra-life offer and settles it: a paid life goes to the progress manager, a refusal
 * to the new-day panel, and both then close the window. The price set on opening is the one shown
 * and later charged.
 */
#include "screens/ExtraLifeWindowController.h"

#include <string>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "screens/GameUIController.h"

void ExtraLifeWindowController::OnShowWindow() {
    GameUIController::SetShown(window, true);
    // Without a shop the price keeps its last value, 10 at first.
    if (ShopManager* shop = ShopManager::instance) extraLifePrice = shop->ExtraLifePrice(VariablesGlobales::difficultyMode);
    if (priceLabel) priceLabel->text = std::to_string(extraLifePrice);
}

void ExtraLifeWindowController::ClickBuyLife() {
    // A payment that fails leaves the window open, so the player can still decline.
    if (!GameUIController::PayInLevel(extraLifePrice, CurrencySpendType::EXTRA_LIFE)) return;
    // The day goes back by one and the new-day panel adds it again: the last day is played once more.
    if (ProgressManager* progress = ProgressManager::instance) progress->OnBoughtExtraLife();
    CloseWindow();
}

void ExtraLifeWindowController::ClickContinue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button", 1.0f);
    if (GameUIController* ui = GameUIController::instance) ui->ShowNewDayPanel();
    CloseWindow();
}

void ExtraLifeWindowController::CloseWindow() { GameUIController::SetShown(window, false); }
