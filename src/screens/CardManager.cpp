/*
 * Shows and hides the card window and tells MenuManager's UpdateOwnName which of the two is
 * happening.
 */
#include "screens/CardManager.h"

#include "screens/MenuManager.h"

void CardManager::Awake() { instance = this; }

void CardManager::OnDestroy() {
    // A newer instance in the slot is left alone.
    if (instance == this) instance = nullptr;
}

void CardManager::OpenCard() {
    if (cardWindow) cardWindow->SetActive(true);
    if (MenuManager::instance) MenuManager::instance->UpdateOwnName(false);
}

void CardManager::CloseCard() {
    if (MenuManager::instance) MenuManager::instance->UpdateOwnName(true);
    if (cardWindow) cardWindow->SetActive(false);
}
