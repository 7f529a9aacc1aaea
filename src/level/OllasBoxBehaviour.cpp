/*
 * Keeps the box switched off, with the base initialisation left out, until its shop item is
 * bought, and hands out a free pot after the base handling of a touch.
 */
#include "level/OllasBoxBehaviour.h"

#include "platform/core/GameObject.h"
#include "progress/ShopManager.h"

void OllasBoxBehaviour::Initialize() {
    if (!ShopManager::IsItemBought(kShopItem)) {
        gameObject()->SetActive(false);
        return;
    }
    ExplosivesBoxBehaviour::Initialize();
}

void OllasBoxBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    ExplosivesBoxBehaviour::Touched(byPlayer, trapPlayer, zb);
    SpawnAndTakeNewOllaForFree();
}
