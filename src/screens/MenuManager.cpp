#include "screens/MenuManager.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"

void MenuManager::Awake() { instance = this; }

void MenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuManager::OnGetVersion() {
    if (ServerManager::instance && !ServerManager::instance->isLastVersion())
        Log::Debug("MenuManager", "the game is outdated: record mode is not offered");
}

void MenuManager::UpdateCurrencyLabel(int coins) {
    if (currencyLabel) currencyLabel->text = std::to_string(coins);
}
