#include "screens/StartMenuManager.h"

#include <string>

#include "platform/ui/Text.h"
#include "progress/ServerManager.h"

void StartMenuManager::Awake() { instance = this; }

void StartMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StartMenuManager::UpdatePlayerID() {
    if (!playerIDLabel) return;
    int id = ServerManager::instance ? ServerManager::instance->playerID : -1;
    playerIDLabel->text = id == -1 ? std::string("-") : std::to_string(id);
}
