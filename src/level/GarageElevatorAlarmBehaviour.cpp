// The garage lift's alarm: armed when the driver nun lies down, it rings 20 s later and wakes her 3 s after
// that; cutting its cable with the cutter silences it for good.
#include "level/GarageElevatorAlarmBehaviour.h"

#include <cmath>

#include "ai/NunDriverController.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
// At a height difference of 1.4 m the bell is heard, at 1.5 m it is not.
constexpr float kSameFloor = 1.5f;  // m
}

void GarageElevatorAlarmBehaviour::Initialize() {
    TouchableElement::Initialize();
    instance = this;
    // The bell is struck by the clip's event, so without anim the alarm makes no sound but still
    // wakes the nun.
    if (anim) anim->RegisterAnimationEvent(this, "PlaySound", [this] { PlaySound(); });
}

void GarageElevatorAlarmBehaviour::OnDestroy() {
    // Only the current holder clears the slot, so another alarm that has taken it keeps it.
    if (instance.get() == this) instance = nullptr;
}

void GarageElevatorAlarmBehaviour::ActivateAlarm() {
    if (broken) return;
    Invoke("DeactivateAlarm", kRingAfter, [this] { DeactivateAlarm(); });
}

void GarageElevatorAlarmBehaviour::DeactivateAlarm() {
    if (broken) return;
    if (anim) anim->Play("ring");
    if (NunDriverController* nun = NunDriverController::instance.get()) {
        // The wake-up waits on the nun's own timer, where BreakAlarm cancels it; the Ref is tested
        // when it fires, as she may be gone by then.
        Ref<NunDriverController> self = nun;
        nun->Invoke(NunDriverController::kWakeUpTimer, kWakeAfter, [self] {
            if (self) self->WakeUp();
        });
    }
    // Armed at 0 s, it rings at 20 s, and at 23 s the ringing stops as the nun is woken.
    Invoke("StopAlarm", kWakeAfter, [this] { StopAlarm(); });
}

void GarageElevatorAlarmBehaviour::StopAlarm() {
    if (anim) anim->Stop();
}

void GarageElevatorAlarmBehaviour::PlaySound() {
    MyController* player = PlayersManager::Current();
    if (!player || std::fabs(player->transform().position().y - transform().position().y) >= kSameFloor) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("Alarm_Garage", transform().position(), 0.7f);
}

void GarageElevatorAlarmBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    MyController* body = PlayersManager::Current();
    // Empty hands or another item only bring the hint.
    if (!(body && body->Holds() && body->objectOnHand->id == kCutter)) {
        MessagesManager::ShowMessage("message_cut_cable_info");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete", 1.0f);
    interactuable = false;
    BreakAlarm();
}

void GarageElevatorAlarmBehaviour::BreakAlarm() {
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlaySound3DAtPoint("cut_alarm", transform().position(), 1.0f);
    if (normalCable) normalCable->SetActive(false);
    if (brokenCable) brokenCable->SetActive(true);
    broken = true;
    // The cut may come before the ringing or during it, so the timers of both stages go: at 21 s
    // the first has fired, but the stop and the nun's wake-up are still pending.
    CancelInvoke("DeactivateAlarm");
    CancelInvoke("StopAlarm");
    MessagesManager::ShowMessage("message_cut_cabe_done");
    if (NunDriverController* nun = NunDriverController::instance.get()) nun->CancelInvoke(NunDriverController::kWakeUpTimer);
    if (anim) anim->Stop();
    if (sound) sound->StopAllOfSound("Alarm_Garage");
}
