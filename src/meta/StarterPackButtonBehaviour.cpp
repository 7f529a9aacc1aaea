/*
 * Shows the offer's remaining time on the shop button and opens the offer's window on a press.
 * Update hides the button when the manager is absent or no time is left; after that it takes an
 * EnableButton call from outside to bring it back.
 */
#include "meta/StarterPackButtonBehaviour.h"

#include "meta/StarterPackManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void StarterPackButtonBehaviour::EnableButton() { gameObject()->SetActive(true); }

void StarterPackButtonBehaviour::DisableButton() { gameObject()->SetActive(false); }

void StarterPackButtonBehaviour::OnClickButton() {
    if (StarterPackManager* pack = StarterPackManager::instance) pack->OpenWindow();
}

void StarterPackButtonBehaviour::Update() {
    StarterPackManager* pack = StarterPackManager::instance;
    double left = pack ? pack->GetLeftTime() : 0;
    if (!pack || left <= 0) {
        DisableButton();
        return;
    }
    if (timerLabel) timerLabel->text = StarterPackManager::LeftTimeText(left);
}
