/*
 * Runs the window scene at the blue child's hut when a collider tagged Player enters the trigger.
 * One coroutine slides the pane open, then looks at the mask and at the driver nun to choose
 * between opening the hut, a cough, or silence. Success switches the trigger object off and leaves
 * the pane open; the other outcomes close it, so the player can try again. Start must have read
 * the closed height before the first slide.
 */
#include "ai/BlueChildDoorTrigger.h"

#include "ai/BlueChildBehaviour.h"
#include "ai/NunDriverController.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

namespace {

// The driver nun cannot come: dead, or asleep after the lift's alarm cable was cut.
bool WayClear() {
    NunDriverController* driver = NunDriverController::instance.get();
    // A level without a driver nun counts as clear. Sleep alone is not enough: the alarm must
    // exist and be broken as well.
    if (!driver) return true;
    if (driver->state == NunDriverController::NunDriverState::DEAD) return true;
    GarageElevatorAlarmBehaviour* alarm = GarageElevatorAlarmBehaviour::instance.get();
    return driver->sleeping && alarm && alarm->broken;
}

}  // namespace

void BlueChildDoorTrigger::Start() {
    if (window) closedHeight = window->transform().localPosition.y;
}

void BlueChildDoorTrigger::OnTriggerEnter(Collider* other) {
    // Ignores entries while the pane is opening; checking is cleared once that slide ends, so a
    // new entry is accepted during the hold or the closing.
    if (checking || !other || !other->gameObject()->CompareTag("Player")) return;
    StartCoroutine("CheckingPlayer", CheckingPlayer());
}

Routine BlueChildDoorTrigger::CheckingPlayer() {
    checking = true;
    SoundManager* sound = SoundManager::Instance();
    if (window) {
        // Ends a slide still running from an earlier visit, so two tweens do not pull the pane to
        // different heights.
        Tweens::Kill(&window->transform(), true);
        if (sound) sound->PlaySound3DAtPoint("window_open", window->transform().position());
        co_await Tweens::DOLocalMoveY(&window->transform(), openedHeight, kOpenTime)->SetEase(openCurve);
    }
    checking = false;
    BlueChildBehaviour* blue = BlueChildBehaviour::instance.get();
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->child.get() : nullptr;
    // Read after the slide, so a mask put on during that half second still counts.
    if (blue && child && child->usingMask) {
        const Vector3 at = blue->transform().position();
        if (WayClear()) {
            if (sound) sound->PlaySound3DAtPoint("blue_speak", at);
            MessagesManager::ShowMessage("message_bc_1", BlueChildBehaviour::kMessageTime);
            blue->OpenCaseta();
            gameObject()->SetActive(false);
            co_return;
        }
        if (sound) sound->PlaySound3DAtPoint("blue_cough", at);
        MessagesManager::ShowMessage("message_car_disabled", BlueChildBehaviour::kMessageTime);
    }
    // After a refusal the whole visit takes 0.5 + 0.35 + 0.25 = 1.1 s.
    co_await WaitForSeconds(kHold);
    // The pane may have gone during the waits.
    if (!window) co_return;
    if (sound) sound->PlaySound3DAtPoint("window_close", window->transform().position());
    co_await Tweens::DOLocalMoveY(&window->transform(), closedHeight, kCloseTime)->SetEase(closeCurve);
}
