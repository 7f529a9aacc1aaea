/*
 * Decides what a touch on the wearable mask does: with energy left it goes straight on and its
 * object is switched off, while a spent one gets a recharge tip and the base class's handling.
 * Whether a rewarded video was ready at that touch is kept in videoAvailable, and the hide
 * callbacks reuse that answer instead of asking again. The recharge button is taken down whenever
 * the mask is released, charged or lost by dying.
 */
#include "chapters/TakeableMaskBehaviour.h"

#include "player/MaskPowerBehaviour.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "services/AdsManager.h"

MaskPowerBehaviour* TakeableMaskBehaviour::Power() const {
    // The level's own reference wins and the shared instance stands in for it; the result can
    // still be null, so callers test it.
    return maskPower ? maskPower.get() : MaskPowerBehaviour::instance.get();
}

void TakeableMaskBehaviour::ShowRecharge(bool shown) {
    if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->rechargeGunButton, shown);
}

void TakeableMaskBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    MaskPowerBehaviour* power = Power();
    if (power && power->currentUseAmountNormalized() > 0) {
        power->OnContinuePower();
        if (GameUIController* ui = GameUIController::instance) ui->OnWearMask();
        gameObject()->SetActive(false);
        return;
    }
    MessagesManager::ShowMessage("message_mask_recharge_tip", kMessageSeconds);
    AdsManager* ads = AdsManager::instance;
    videoAvailable = ads && ads->isRewardedAdReady("rechargemask");
    if (videoAvailable) ShowRecharge(true);
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}

void TakeableMaskBehaviour::OnCharged() {
    ShowRecharge(false);
    if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->releaseButton, false);
    gameObject()->SetActive(false);
    PlayersManager* players = PlayersManager::instance;
    // The hand is emptied directly, without Release, so the glow is left as it was.
    if (PlayerController* child = players ? players->GetChild() : nullptr) {
        child->objectOnHand = nullptr;
        child->hasObjectOnHand = false;
    }
}

void TakeableMaskBehaviour::Release() {
    ShowRecharge(false);
    MaskPowerBehaviour* power = Power();
    // Decided from the energy at this moment: above 0 the glow shows, at 0 or with no power found
    // it goes off.
    if (aguaPoderosa) aguaPoderosa->SetActive(power && power->currentUseAmountNormalized() > 0);
    TakeableObject::Release();
}

void TakeableMaskBehaviour::ReleaseOnDied() { ShowRecharge(false); }

void TakeableMaskBehaviour::OnReleaseItem() {
    ShowRecharge(false);
    TakeableObject::OnReleaseItem();
}

void TakeableMaskBehaviour::OnEnterHide() {
    if (videoAvailable) ShowRecharge(true);
    TakeableObject::OnEnterHide();
}

void TakeableMaskBehaviour::OnExitHide() {
    if (videoAvailable) ShowRecharge(true);
    TakeableObject::OnExitHide();
}
