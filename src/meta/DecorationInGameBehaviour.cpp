#include "meta/DecorationInGameBehaviour.h"

#include "platform/core/GameObject.h"
#include "progress/ShopManager.h"

void DecorationInGameBehaviour::CheckUnlocked() {
    const bool owned = ShopManager::IsItemBought(id);
    gameObject()->SetActive(owned);
    if (replaceObject) replaceObject->SetActive(!owned);
}
