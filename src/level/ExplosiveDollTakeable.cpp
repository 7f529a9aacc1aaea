/*
 * Keeps the doll's charge and the interface buttons that depend on it in step. Charging turns on
 * the flag and the charge graphics together, and fire spends both in an explosion. Taking the doll
 * and entering or leaving a hiding place choose the buttons from the flag, while letting go or
 * dying hides them. The overrides do their own part first and then pass on to TakeableObject.
 */
#include "level/ExplosiveDollTakeable.h"

#include "level/EffectReferences.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/GameUIController.h"

namespace {

// With no body under control this answers false, so the button's first child is shown.
bool BodyHidden() {
    MyController* body = PlayersManager::Current();
    return body && body->isHidden;
}

// Switches only the button's first child, so the button itself can stay on while the body hides. A
// missing button or one without children is left alone.
void ShowFirstChild(const Ref<GameObject>& button, bool shown) {
    if (!button) return;
    const auto& children = button->transform().children();
    if (!children.empty()) children.front()->gameObject()->SetActive(shown);
}

}  // namespace

// The flag and the graphics change together here and in WastedAmmunition; setting one alone would
// make the doll look different from what it does.
void ExplosiveDollTakeable::Charge() {
    if (ammunitionGraphics) ammunitionGraphics->SetActive(true);
    hasAmmunition = true;
}

void ExplosiveDollTakeable::ChargeAmmnunitionByChilds() { Charge(); }

void ExplosiveDollTakeable::ChargeAmmnunitionWithVideo() {
    // The charge comes first, then the interface swaps the recharge button for the drive button at
    // once, without waiting for the next touch.
    Charge();
    if (GameUIController* ui = GameUIController::instance) {
        GameUIController::SetShown(ui->startDollButton, true);
        ShowFirstChild(ui->startDollButton, !BodyHidden());
        GameUIController::SetShown(ui->rechargeGunButton, false);
    }
}

void ExplosiveDollTakeable::WastedAmmunition() {
    if (ammunitionGraphics) ammunitionGraphics->SetActive(false);
    hasAmmunition = false;
}

void ExplosiveDollTakeable::OnStartFire() {
    if (hasAmmunition) {
        // The charge is spent before the explosion is made, so a further OnStartFire finds none
        // and makes no second blast.
        WastedAmmunition();
        if (EffectReferences* effects = EffectReferences::instance) effects->CreateExplosion(transform().position());
    }
    TakeableObject::OnStartFire();
}

void ExplosiveDollTakeable::ShowDollButtons(bool firstChildShown) const {
    GameUIController* ui = GameUIController::instance;
    if (!ui) return;
    if (hasAmmunition) {
        GameUIController::SetShown(ui->startDollButton, true);
        ShowFirstChild(ui->startDollButton, firstChildShown);
    } else {
        GameUIController::SetShown(ui->startDollButton, false);
        GameUIController::SetShown(ui->rechargeGunButton, true);
    }
}

void ExplosiveDollTakeable::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    ShowDollButtons(!BodyHidden());
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}

void ExplosiveDollTakeable::OnExitHide() {
    // The value is given outright instead of asking BodyHidden, so the result does not depend on
    // when isHidden changes during the move.
    ShowDollButtons(true);
    TakeableObject::OnExitHide();
}

void ExplosiveDollTakeable::OnEnterHide() {
    ShowDollButtons(false);
    TakeableObject::OnEnterHide();
}

void ExplosiveDollTakeable::OnReleaseItem() {
    if (GameUIController* ui = GameUIController::instance) {
        GameUIController::SetShown(ui->startDollButton, false);
        GameUIController::SetShown(ui->rechargeGunButton, false);
    }
    TakeableObject::OnReleaseItem();
}

void ExplosiveDollTakeable::Release() {
    if (GameUIController* ui = GameUIController::instance) {
        GameUIController::SetShown(ui->startDollButton, false);
        GameUIController::SetShown(ui->rechargeGunButton, false);
    }
    TakeableObject::Release();
}

void ExplosiveDollTakeable::ReleaseOnDied() {
    if (GameUIController* ui = GameUIController::instance) {
        GameUIController::SetShown(ui->startDollButton, false);
        // Death also hides the explode button, which the two other ways of letting go leave as it
        // is.
        GameUIController::SetShown(ui->explodeButton, false);
        GameUIController::SetShown(ui->rechargeGunButton, false);
    }
    TakeableObject::ReleaseOnDied();
}
