// The laundry van's trip: the wait outside, driving in, the doors, leaving; the telephone's call; a van
// frozen by a blast or parked across the school passage.
#include "level/LaundryCarController.h"

#include "ai/NunDriverController.h"
#include "chapters/DreamModeManager.h"
#include "level/BaulBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/tween/Tweens.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/CinematicsManager.h"

namespace {

constexpr float kMotorLevel = 0.6f, kMotorFade = 2.0f;  // volume, s
constexpr float kDoorSeconds = 0.5f;
// The gate slides 4.43 m between the two positions, about 2.2 m/s.
constexpr float kGateOpenZ = 11.0f, kGateShutZ = 6.57f, kGateSeconds = 2.0f;  // m, s

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void LaundryCarController::Awake() {
    instance = this;
    if (!anim) return;
    // The clips' events.
    anim->RegisterAnimationEvent(this, "EnableMovingForward", [this] { EnableMovingForward(); });
    anim->RegisterAnimationEvent(this, "EnableMovingBackward", [this] { EnableMovingBackward(); });
    anim->RegisterAnimationEvent(this, "DisableMoving", [this] { DisableMoving(); });
    anim->RegisterAnimationEvent(this, "OpenEntranceDoor", [this] { OpenEntranceDoor(); });
    anim->RegisterAnimationEvent(this, "CloseEntranceDoor", [this] { CloseEntranceDoor(); });
    anim->RegisterAnimationEvent(this, "OnOutsideSchool", [this] { OnOutsideSchool(); });
}

void LaundryCarController::OnDestroy() {
    // Cleared only while it still points here, so a van that has since taken the slot keeps it.
    if (instance.get() == this) instance = nullptr;
}

void LaundryCarController::Start() {
    // In dream mode the first trip is not started and the cut's rectangle is not saved.
    if (DreamModeManager::IsOn()) return;
    if (nmc) {
        // Saved before it is zeroed, because SetCut restores the parked size from `rect`.
        rect = nmc->rectangle();
        nmc->SetRectangle(Vector2(0, 0));
    }
    StartCoroutine("CarEntering", CarEntering());
}

// Null when the van has no child, so callers test it before attaching a sound.
Transform* LaundryCarController::Body() const {
    const Transform& t = transform();
    return t.childCount() > 0 ? t.GetChild(0) : nullptr;
}

// `saved` picks the stored rectangle or an empty one. Refresh comes last so that it sees both the
// new size and the new active state.
void LaundryCarController::SetCut(bool on, bool saved) {
    if (!nmc) return;
    nmc->SetRectangle(saved ? rect : Vector2(0, 0));
    nmc->gameObject()->SetActive(on);
    nmc->Refresh();
}

void LaundryCarController::FadeMotor(float volume, float seconds) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Voices are matched by group, so every playing "car_motor" voice fades, whatever it is
    // attached to.
    for (PlayingSound& v : sound->PlayingVoices())
        if (v.group() == "car_motor") v.FadeTo(volume, seconds);
}

// One visit up to parking: the cargo and doors are reset first, while the van is still away, then
// come the wait, the "enter" clip and OnArrive. CarLeaving starts it again, which closes the
// cycle.
Routine LaundryCarController::CarEntering() {
    // The trunk is emptied of clothes dirtied on an earlier visit.
    if (baul && baul->clothDirty && baul->clothInside) {
        for (const Ref<GameObject>& pack : baul->dirtyClothPacks) Show(pack, false);
        baul->clothInside = false;
    }
    for (const Ref<GameObject>& b : baskets) Show(b, true);
    for (const Ref<GameObject>& b : cleanBaskets) Show(b, false);
    if (GarageElevatorBehaviour* lift = GarageElevatorBehaviour::instance.get()) {
        lift->SetCestasSuciasArriba(false);
        lift->SetCestasLimpiasArriba(false);
        lift->SetRopasMonjasArriba(false);
    }
    for (const Ref<GameObject>* door : {&backDoorRight, &backDoorLeft})
        if (*door) Tweens::DOLocalRotate(&(*door)->transform(), Vector3::zero(), 0.1f)->SetEase(Ease::Linear);
    doorOpened = false;
    // Normally 200 s; CallCar sets it to 0 and restarts the routine, as a wait already running
    // would not pick up the new value.
    co_await WaitForSeconds(timeToEnterCar);

    // Set before the clip starts, so from here until the end of CarLeaving a telephone call is
    // ignored.
    carOnSchool = true;
    // Restores the full wait after a call, so only the called visit comes early.
    timeToEnterCar = kWaitOutside;
    // Stays 0 when the animation or the clip is missing, and the routine then goes on without
    // waiting for it.
    float length = 0;
    if (anim) {
        anim->Play("enter");
        if (AnimationState* s = anim->GetState("enter")) length = s->length();
    }
    if (SoundManager* sound = SoundManager::Instance(); sound && Body()) {
        PlayingSound motor = sound->PlaySound3DFollowTransform("car_motor", *Body(), 1.0f);
        motor.FadeTo(kMotorLevel, kMotorFade);
    }
    // After the clip come 2 s of fading and 1 s of quiet, so a 10 s clip leads to OnArrive 13 s
    // after it began.
    co_await WaitForSeconds(length);
    FadeMotor(0, kMotorFade);
    co_await WaitForSeconds(kMotorFade);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopAllOfSound("car_motor");
    co_await WaitForSeconds(1.0f);
    OnArrive();
}

void LaundryCarController::OnArrive() {
    Show(lights, false);
    SetCut(true, true);
    if (driver) {
        // The driver is activated before her OnArrive, so she is not asked to start work while
        // inactive.
        driver->gameObject()->SetActive(true);
        driver->OnArrive();
    }
}

void LaundryCarController::OnLeave() {
    Show(lights, true);
    // The parked van's cut goes before the van moves, so no hole stays in the navigation mesh
    // where it stood.
    SetCut(false, false);
    StartCoroutine("CarLeaving", CarLeaving());
}

// The mirror of CarEntering. The fixed waits add up to 8 s (1 + 2.5 + 2 + 2.5), so with a 10 s
// clip `carOnSchool` clears 18 s after OnLeave.
Routine LaundryCarController::CarLeaving() {
    co_await WaitForSeconds(1.0f);
    if (SoundManager* sound = SoundManager::Instance(); sound && Body()) {
        sound->PlaySound3DFollowTransform("car_leave", *Body(), 1.0f);
        PlayingSound motor = sound->PlaySound3DFollowTransform("car_motor", *Body(), 1.0f);
        motor.FadeTo(kMotorLevel, kMotorFade);
    }
    co_await WaitForSeconds(2.5f);
    float length = 0;
    if (anim) {
        anim->Play("exit");
        if (AnimationState* s = anim->GetState("exit")) length = s->length();
    }
    co_await WaitForSeconds(length);
    FadeMotor(0, kMotorFade);
    co_await WaitForSeconds(kMotorFade);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopAllOfSound("car_motor");
    co_await WaitForSeconds(2.5f);
    carOnSchool = false;
    // With the player hidden in the trunk no new visit is queued; OnOutsideSchool shows the finish
    // in that case.
    if (!(baul && baul->hidden)) StartCoroutine("CarEntering", CarEntering());
}

void LaundryCarController::CallCar() {
    if (carOnSchool || stopped) return;
    timeToEnterCar = 0;
    // The waiting routine is stopped first; otherwise two visits would run side by side.
    StopCoroutine("CarEntering");
    StartCoroutine("CarEntering", CarEntering());
}

// Turns the door over 0.5 s and plays its sound `delay` seconds in. A back door closing from -110
// degrees is at -22 when its sound comes at 0.4 s, just before it shuts.
void LaundryCarController::DoorTween(const Ref<GameObject>& door, const Vector3& euler, const char* sound, float delay) {
    if (!door) return;
    Tweens::DOLocalRotate(&door->transform(), euler, kDoorSeconds)->SetEase(Ease::Linear);
    Ref<GameObject> at = door;
    std::string group = sound;
    // The lambda runs later, so it holds its own copies and tests again that the door still
    // exists.
    Invoke(std::string("DoorSound ") + sound, delay, [at, group] {
        if (SoundManager* s = SoundManager::Instance(); s && at) s->PlaySound3DAtPoint(group, at->transform().position());
    });
}

void LaundryCarController::OpenBackDoor() {
    DoorTween(backDoorRight, Vector3(0, -110, 0), "taxi_door_open", 0.2f);
    // The left door turns without DoorTween, so the pair makes one sound instead of two.
    if (backDoorLeft) Tweens::DOLocalRotate(&backDoorLeft->transform(), Vector3(0, 110, 0), kDoorSeconds)->SetEase(Ease::Linear);
    doorOpened = true;
}

void LaundryCarController::CloseBackDoor() {
    DoorTween(backDoorRight, Vector3::zero(), "taxi_door_close", 0.4f);
    if (backDoorLeft) Tweens::DOLocalRotate(&backDoorLeft->transform(), Vector3::zero(), kDoorSeconds)->SetEase(Ease::Linear);
    doorOpened = false;
}

void LaundryCarController::OpenDriverDoor() { DoorTween(driverDoor, Vector3(0, 75, 0), "taxi_door_open", 0.2f); }

void LaundryCarController::CloseDriverDoor() { DoorTween(driverDoor, Vector3::zero(), "taxi_door_close", 0.3f); }

// Freezes the van where it is. `stopped` blocks later calls, and ending the coroutines keeps the
// trip from going on to its next step.
void LaundryCarController::StopCar() {
    stopped = true;
    if (anim) {
        for (const char* clip : {"exit", "enter"})
            if (AnimationState* s = anim->GetState(clip)) s->speed = 0;
    }
    StopAllCoroutines();
    CancelInvoke();
    if (SoundManager* sound = SoundManager::Instance(); sound && Body()) sound->StopSoundsOfTransform(*Body());
    // The cut goes on at full size, since the van now stands as an obstacle wherever it stopped.
    SetCut(true, true);
}

// Ends the trip for good and swaps the van's own cut for `carBlockingNavMesh`. Unlike StopCar, it
// stops the clips outright and shuts the doors.
void LaundryCarController::SetBlockingSchool() {
    stopped = true;
    if (SoundManager* sound = SoundManager::Instance(); sound && Body()) sound->StopSoundsOfTransform(*Body());
    if (carBlockingNavMesh) carBlockingNavMesh->gameObject()->SetActive(true);
    StopAllCoroutines();
    // Must come before the doors are closed below: their sounds are scheduled with Invoke and
    // would be cancelled too.
    CancelInvoke();
    if (anim) anim->Stop();
    for (const Ref<GameObject>& t : carNearTriggers) Show(t, true);
    // The stopped clip can no longer send its DisableMoving event, so the flags are cleared by
    // hand.
    DisableMoving();
    CloseBackDoor();
    CloseDriverDoor();
    Show(lights, false);
    SetCut(false, false);
}

void LaundryCarController::OnCloseSchool() { Show(blockNunSightCollider, true); }

void LaundryCarController::OnOpenSchool() { Show(blockNunSightCollider, false); }

// At most one direction flag is set at a time, so each of these two handlers clears the other's.
void LaundryCarController::EnableMovingForward() {
    movingForward = true;
    movingBackward = false;
}

void LaundryCarController::EnableMovingBackward() {
    movingBackward = true;
    movingForward = false;
}

void LaundryCarController::DisableMoving() { movingForward = movingBackward = false; }

void LaundryCarController::OpenEntranceDoor() {
    if (entranceDoor) Tweens::DOLocalMoveZ(&entranceDoor->transform(), kGateOpenZ, kGateSeconds)->SetEase(Ease::Linear);
}

void LaundryCarController::CloseEntranceDoor() {
    if (entranceDoor) Tweens::DOLocalMoveZ(&entranceDoor->transform(), kGateShutZ, kGateSeconds)->SetEase(Ease::Linear);
}

// Sent by a clip event once the van is outside. It acts only if the player is hidden in the trunk,
// locking the view before the finish is shown; on an ordinary trip it does nothing.
void LaundryCarController::OnOutsideSchool() {
    if (!(baul && baul->hidden)) return;
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = false;
    if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->ShowFinish();
}
