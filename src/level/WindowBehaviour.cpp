/*
 * Toggles the child between standing in the room and looking out of the window. Each touch flips
 * isInside, and movement, the stand-up button, the joystick and the camera are then set from that
 * one flag.
 */
#include "level/WindowBehaviour.h"

#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"

void WindowBehaviour::Initialize() {
    instance = this;
    OpenCloseBehaviour::Initialize();
}

void WindowBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    isInside = !isInside;
    // Child, interface and camera are looked up afresh and tested separately, so a missing one
    // does not stop the others from following the flag.
    PlayerController* child = PlayersManager::instance ? PlayersManager::instance->GetChild() : nullptr;
    GameUIController* ui = GameUIController::instance;
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (child && child->movement) child->movement->SetEnabled(!isInside);
    if (ui) {
        GameUIController::SetShown(ui->standupButton, !isInside);
        GameUIController::SetShown(ui->joystickUI, !isInside);
    }
    if (!look) return;
    // Without a look-out point the camera gets the window's own position.
    if (isInside) look->OnOpenWindow(camPosition ? camPosition->transform().position() : transform().position());
    else look->OnHideWindow();
}
