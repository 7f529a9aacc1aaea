/*
 * Hands the player over to the gallery's gun and back. TakeGun, reached by touching the gun or
 * through the gallery's start button, checks the barred door, switches off the walking body and
 * its controls, then tells the gallery through OnHoldGun. Shoot launches a random gum ball from
 * the muzzle. The way back starts in the gallery, whose OnReleaseGun calls Finish to return body,
 * view and controls.
 */
#include "level/MiniGameGunBehaviour.h"

#include "level/MiniGameLogicBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/ShootBehaviour.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"

namespace {
// The walking controls give way to the shoot button while the gun is held, and come back after.
void ShowWalkingControls(bool walking) {
    GameUIController::Show(&GameUIController::joystickUI, walking);
    GameUIController::Show(&GameUIController::standupButton, walking);
    GameUIController::Show(&GameUIController::hintsButtonParent, walking);
    GameUIController::Show(&GameUIController::shootButton, !walking);
}
}  // namespace

void MiniGameGunBehaviour::Awake() { instance = this; }

void MiniGameGunBehaviour::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MiniGameGunBehaviour::Touched(bool, bool, ZombieBehaviour*) { TakeGun(); }

bool MiniGameGunBehaviour::TakeGun() {
    MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance;
    // The door is checked before anything changes, so a refusal leaves the player walking as he
    // was and OnHitStartGame can give up on false.
    if (!gallery || !gallery->door || gallery->door->state != OpenCloseBehaviour::openState::CLOSED_WITH_PLANK) {
        MessagesManager::ShowMessage("cant_play_minigame");
        return false;
    }
    if (MyController* body = PlayersManager::Current()) {
        body->canCheckAction = false;
        // The switched-off controller also marks the gun as held: OnHitStartGame calls TakeGun
        // only while it is enabled.
        if (body->controller) body->controller->SetEnabled(false);
    }
    if (GameUIController* ui = GameUIController::instance) ui->OnClickRelease();
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->OnStartShotMinigame();
    ShowWalkingControls(false);
    gallery->OnHoldGun();
    return true;
}

void MiniGameGunBehaviour::Shoot() {
    if (!shootPoint || gumBalls.empty()) return;
    // The upper bound is left out of the draw, so with three balls the index is 0, 1 or 2; an
    // empty list has returned above.
    const GumBallData& ball = gumBalls[static_cast<size_t>(Random::Range(0, static_cast<int>(gumBalls.size())))];
    ShootBehaviour::Launch(shootTemplate, shootPoint->transform(), ball, kShotImpulse, kShotLife);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("hit_nun", transform().position(), 1.0f);
}

void MiniGameGunBehaviour::Finish() {
    MyController* body = PlayersManager::Current();
    if (body && body->controller) body->controller->SetEnabled(true);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->OnFinishShotMinigame();
    ShowWalkingControls(true);
    if (body) body->canCheckAction = true;
}
