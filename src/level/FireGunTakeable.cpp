/*
 * Keeps the gun only if it is bought and shows its button while it is held.
 */
#include "level/FireGunTakeable.h"

#include "platform/core/Log.h"
#include "progress/ShopManager.h"
#include "screens/GameUIController.h"

void FireGunTakeable::Initialize() {
    if (!ShopManager::IsItemBought(kShopItem)) {
        gameObject()->SetActive(false);
        // Switched off, the gun also skips the base set-up.
        return;
    }
    TakeableObject::Initialize();
}

void FireGunTakeable::UseGun() {
    if (Spray()) Log::Debug("FireGunTakeable", "Use Gun");
}

void FireGunTakeable::InHand(bool held) {
    if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->useFireGunButton, held);
}
