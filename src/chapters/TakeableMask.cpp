/*
 * Handles the place where the mask is taken and left to charge. maskAvailable holds the state:
 * when true a touch tries to take the mask, when false it tries to leave the spent one. Initialize
 * turns the colliders off; OnEnableTakeable turns them on and picks the starting state. These
 * paths end in UpdateNameKey, since the label and action words depend on maskAvailable.
 */
#include "chapters/TakeableMask.h"

#include "chapters/TakeableMaskBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/MaskChargeAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"

void TakeableMask::Initialize() {
    SetCollider(false);
    UpdateNameKey();
}

void TakeableMask::SetCollider(bool enabled) {
    for (Collider* c : gameObject()->GetComponents<Collider>()) c->SetEnabled(enabled);
}

// The power set on this object wins over the global instance; both may be null, so callers test
// the result.
MaskPowerBehaviour* TakeableMask::Power() const { return maskPower ? maskPower.get() : MaskPowerBehaviour::instance.get(); }

void TakeableMask::Touched(bool, bool, ZombieBehaviour*) {
    if (maskAvailable) OnTakeMask();
    else OnTryLeaveMaskCharging();
}

void TakeableMask::OnTakeMask() {
    // No maskCharge counts as charged. A refusal leaves maskAvailable true, so a later touch tries
    // to take the mask again.
    if (!maskCharge || maskCharge->isChargedCompletely) {
        maskAvailable = false;
        ShowMaskGraphic(false);
        if (MaskPowerBehaviour* power = Power()) power->OnRechargePower();
        if (GameUIController* ui = GameUIController::instance) ui->OnWearMask();
    } else {
        MessagesManager::ShowMessage("message_mask_recharging", kMessageSeconds);
    }
    UpdateNameKey();
}

void TakeableMask::OnTryLeaveMaskCharging() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    TakeableObject* held = child && child->hasObjectOnHand ? child->objectOnHand.get() : nullptr;
    // Only a held item with the spent mask's id is accepted; the cast then decides whether it is
    // also told OnCharged.
    if (held && held->id == kSpentMaskID) {
        maskAvailable = true;
        ShowMaskGraphic(true);
        if (auto* mask = dynamic_cast<TakeableMaskBehaviour*>(held)) mask->OnCharged();
        if (maskCharge) maskCharge->OnLeaveMask();
        MessagesManager::ShowMessage("message_mask_startrecharge", kMessageSeconds);
    } else if (child && child->usingMask) {
        MessagesManager::ShowMessage("message_mask_recharged", kMessageSeconds);
    } else {
        MessagesManager::ShowMessage("message_mask_recharge_info", kMessageSeconds);
    }
    UpdateNameKey();
}

void TakeableMask::OnEnableTakeable(bool withMask) {
    SetCollider(true);
    interactuable = true;
    maskAvailable = withMask;
    ShowMaskGraphic(withMask);
    if (withMask) {
        if (maskCharge) maskCharge->OnLeaveMask();
    } else {
        if (maskCharge) maskCharge->firstTimePlayed = true;
        if (MaskPowerBehaviour* power = Power()) power->currentUseAmount = power->maxUseAmount;
    }
    UpdateNameKey();
}

void TakeableMask::UpdateNameKey() {
    labelName = maskAvailable ? "mask" : "mold";
    actionName = maskAvailable ? "take" : "look";
}

void TakeableMask::ShowMaskGraphic(bool shown) {
    if (!maskGraphic) return;
    // The object stays active and only renderers switch: its own MeshRenderer and the
    // SkinnedMeshRenderer of its first child, where they exist.
    maskGraphic->SetActive(true);
    if (auto* r = maskGraphic->GetComponent<MeshRenderer>()) r->SetEnabled(shown);
    if (maskGraphic->transform().childCount() > 0)
        if (auto* s = maskGraphic->transform().GetChild(0)->gameObject()->GetComponent<SkinnedMeshRenderer>()) s->SetEnabled(shown);
}
