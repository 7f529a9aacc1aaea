/*
 * Offers a quick hiding place through a trigger box and carries out going in and out of it. While
 * the player's collider is inside, the spot makes itself the current hide and shows the panel,
 * unless a nun is attacking. OnHide turns off the child's mover and controller and gives the view
 * to the spot; OnExitHide turns them on again. `isHiddenHere` marks this spot as occupied, apart
 * from the body's general hidden state.
 */
#include "player/FastHide.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "platform/localization/Localization.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"

namespace {
using UI = GameUIController;
PlayerController* Child() { return PlayersManager::instance ? PlayersManager::instance->GetChild() : nullptr; }
void HeldItem(MyController* body, bool entering) {
    if (!body || !body->Holds()) return;
    if (entering) body->objectOnHand->OnEnterHide();
    else body->objectOnHand->OnExitHide();
}
}  // namespace

BoxCollider* FastHide::Box() const { return gameObject()->GetComponent<BoxCollider>(); }

void FastHide::Start() {
    HiddenElement::Start();
    // With the box off no trigger call comes, so the spot offers nothing in dream mode.
    if (DreamModeManager::IsOn())
        if (BoxCollider* box = Box()) box->SetEnabled(false);
}

// The interface's quick-hide panel, not while the child is blocked or carries a lit torch.
void FastHide::ShowPanel() {
    UI* ui = UI::instance;
    MyController* body = PlayersManager::Current();
    if (!ui || !body) return;
    if (PlayerController* child = Child(); child && child->blocked) return;
    if (ui->WearingTorchWithFire()) return;
    UI::SetShown(ui->fastHiddingUI, true);
    // The same button serves both ways, and its label follows the hidden state.
    if (ui->hideButtonTxt) ui->hideButtonTxt->text = Localization::GetTranslation(body->isHidden ? "unhide" : "hide");
}

void FastHide::HidePanel() {
    if (UI* ui = UI::instance) UI::SetShown(ui->fastHiddingUI, false);
}

void FastHide::OnTriggerStay(Collider* other) {
    if (!other) return;
    MyController* body = PlayersManager::Current();
    if (other->gameObject()->CompareTag("Player")) {
        if (!body) return;
        // Set even when an attack keeps the panel away.
        body->currentHide = this;
        // Tested at each trigger call, so the panel can come up once the attack ends if the player
        // is still inside.
        if (!NunsManager::IsAnyNunInState(ZombieBehaviour::NunState::ATTACK)) ShowPanel();
    } else if (other->gameObject()->CompareTag("Nun")) {
        ZombieBehaviour* nun = other->gameObject()->GetComponentInParent<ZombieBehaviour>();
        // She saw him go in and he is still there: she pulls him out.
        if (nun && nun->sawPlayerHiding && body && body->isHidden) nun->OnEnterHiddenZone();
    }
}

void FastHide::OnTriggerExit(Collider* other) {
    // While the child hides here the panel must stay, as it holds the button to get out.
    if (other && other->gameObject()->CompareTag("Player") && !isHiddenHere) HidePanel();
}

void FastHide::OnHide() {
    PlayerController* child = Child();
    if (!child) return;
    UI* ui = UI::instance;
    child->IsHidden();
    child->currentHide = this;
    if (ui) UI::SetShown(ui->standupButton, false);
    // Set before the controller goes off, so that a trigger exit caused by that would not remove
    // the panel.
    isHiddenHere = true;
    ZombieBehaviour* main = NunsManager::MainNun();
    // With the main nun in ghost mode, the nuns' record of having seen him hide is not updated.
    if (!(main && main->ghostMode)) NunsManager::UpdateNunsSawPlayerHiding();
    HeldItem(child, true);
    if (child->movement) child->movement->SetEnabled(false);
    if (child->controller) child->controller->SetEnabled(false);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->HideIn(this);
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->ResetAnimation();
    if (ui && ui->j) ui->j->Reset();
}

void FastHide::OnExitHide() {
    PlayerController* child = Child();
    // Cleared even when no child is found, so the spot does not stay marked as occupied.
    isHiddenHere = false;
    if (!child) return;
    UI* ui = UI::instance;
    child->LeaveHide();
    child->isHidden = false;
    NunsManager::SetSawPlayerHidingToFalse();
    if (child->controller) child->controller->SetEnabled(true);
    if (ui) UI::SetShown(ui->standupButton, true);
    HeldItem(child, false);
    HidePanel();
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->HideOut(this);
    // The mover comes back last, after the look has been told to leave the spot, so walking does
    // not start before the view is handed back.
    if (child->movement) child->movement->SetEnabled(true);
}

void FastHide::OnStartFire() {
    if (BoxCollider* box = Box()) box->SetEnabled(false);
    // The child is not taken out here; just the panel goes.
    if (isHiddenHere) HidePanel();
}

void FastHide::OnRestoreFromFire() {
    if (BoxCollider* box = Box()) box->SetEnabled(true);
}

void FastHide::OnStopFire() { OnRestoreFromFire(); }
