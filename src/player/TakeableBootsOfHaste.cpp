/*
 * Runs the boots' charge and keeps the interface in step with it. Steps counted by OnDoStep use
 * the charge up; the last one passes through WastedAmmunition into Release, which throws the boots
 * out as an empty item. Either recharge goes through Reload, which restores the full count.
 * hasAmmunition decides which buttons ShowOwnButtons puts up.
 */
#include "player/TakeableBootsOfHaste.h"

#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/GameUIController.h"

namespace {
constexpr auto Show = &GameUIController::Show;
PlayerController* Child() {
    PlayersManager* players = PlayersManager::instance;
    return players ? players->GetChild() : nullptr;
}
}  // namespace

// Does nothing until the panel exists and has its second child, since GetChild(1) needs two.
void TakeableBootsOfHaste::ShowStepsLeft() const {
    GameUIController* ui = GameUIController::instance;
    if (!ui || !ui->boots_countdown || ui->boots_countdown->transform().childCount() < 2) return;
    if (auto* label = ui->boots_countdown->transform().GetChild(1)->gameObject()->GetComponentInChildren<Text>(true))
        label->text = std::to_string(leftStepAmount());
}

void TakeableBootsOfHaste::ShowOwnButtons() const {
    Show(&GameUIController::startBootsButton, hasAmmunition);
    Show(&GameUIController::boots_countdown, hasAmmunition);
    if (hasAmmunition) ShowStepsLeft();
    else Show(&GameUIController::rechargeGunButton, true);
}

void TakeableBootsOfHaste::Finish() const {
    if (PlayerController* child = Child()) child->OnBootsFinished();
    Show(&GameUIController::startBootsButton, false);
    Show(&GameUIController::boots_countdown, false);
    Show(&GameUIController::rechargeGunButton, false);
}

// With 50 steps in total, the 49th leaves 1 on the label and returns; the 50th shows 0 and goes on
// to empty the boots.
void TakeableBootsOfHaste::OnDoStep() {
    ++currentStepAmount;
    ShowStepsLeft();
    if (currentStepAmount < totalStepAmount) return;
    if (PlayerController* child = Child()) child->OnBootsFinished();
    Show(&GameUIController::boots_countdown, false);
    WastedAmmunition();
}

// The charge is cleared and the object made active before Release, so the throw and its coroutine
// start on an active, already empty item.
void TakeableBootsOfHaste::WastedAmmunition() {
    if (ammunitionGraphics) ammunitionGraphics->SetActive(false);
    hasAmmunition = false;
    gameObject()->SetActive(true);
    Release();
    // They lie in the level now, an ordinary item: the child's hand no longer names them.
    if (PlayerController* child = Child(); child && child->objectOnHand == this && !child->hasObjectOnHand)
        child->objectOnHand = nullptr;
}

void TakeableBootsOfHaste::Reload() {
    if (ammunitionGraphics) ammunitionGraphics->SetActive(true);
    hasAmmunition = true;
    currentStepAmount = 0;
}

void TakeableBootsOfHaste::ChargeAmmnunitionWithVideo() {
    Reload();
    Show(&GameUIController::rechargeGunButton, false);
    Show(&GameUIController::startBootsButton, true);
    Show(&GameUIController::boots_countdown, true);
    ShowStepsLeft();
}

// Leaves the interface alone; the charged buttons appear at the next touch or exit from a hide.
void TakeableBootsOfHaste::ChargeAmmnunitionByChilds() { Reload(); }

void TakeableBootsOfHaste::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    ShowOwnButtons();
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}

// Charged boots keep their countdown on screen inside the hide and lose only the start button.
void TakeableBootsOfHaste::OnEnterHide() {
    Show(&GameUIController::startBootsButton, false);
    if (!hasAmmunition) {
        Show(&GameUIController::boots_countdown, false);
        Show(&GameUIController::rechargeGunButton, true);
    }
    TakeableObject::OnEnterHide();
}

void TakeableBootsOfHaste::OnExitHide() {
    ShowOwnButtons();
    TakeableObject::OnExitHide();
}

// Finish runs here even if the base returns early because the hand is empty; otherwise the virtual
// Release repeats it.
void TakeableBootsOfHaste::OnReleaseItem() {
    Finish();
    TakeableObject::OnReleaseItem();
}

void TakeableBootsOfHaste::Release() {
    Finish();
    TakeableObject::Release();
}

// Hides the buttons without telling the child that the boots finished, and throws nothing.
void TakeableBootsOfHaste::ReleaseOnDied() {
    Show(&GameUIController::startBootsButton, false);
    Show(&GameUIController::boots_countdown, false);
    Show(&GameUIController::rechargeGunButton, false);
}
