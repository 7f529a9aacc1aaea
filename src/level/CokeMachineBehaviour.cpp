/*
 * Two ways lead to the drink: a counted run of hits, or payment through OnPay. Both set `used` and
 * end in GiveDrink, which swings the door open and has a timer show the drink one second later.
 * `used` stops further hits and is what AlreadyServed reports.
 */
#include "level/CokeMachineBehaviour.h"

#include "ai/NunsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/tween/Tweens.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

namespace {
const Vector3 kDoorOpen(0, 90, 0);  // the drink door's local Euler angles once open
constexpr float kDoorSwing = 0.3f;  // s
}  // namespace

void CokeMachineBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (used) return;
    ++tries;
    SoundManager* sound = SoundManager::Instance();
    // The count rises first, so hits 1 to 49 shake the door, show the message and add noise, while
    // the 50th gives the drink and does none of these.
    if (tries >= kHitsToGive) {
        used = true;
        if (sound) sound->PlaySound3DAtPoint("hit_machine", transform().position(), 1.0f);
        GiveDrink();
        return;
    }
    if (cokesDoor) Tweens::DOShakeRotation(&cokesDoor->transform(), 2.0f, Vector3(0, 2, 0), 10, 90, true);
    MessagesManager::ShowMessage("try_use_machine_message");
    if (sound) sound->PlaySound3DAtPoint("hit_machine", transform().position(), 0.3f);
    NunsManager::AddNoise(transform().position(), kHitLoudness);
}

void CokeMachineBehaviour::OnPay() {
    MessagesManager::ShowMessage("use_machine_message");
    used = true;
    GiveDrink();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("insert_coin", transform().position());
    TipsManager::OnUsedItem(kDrinkItem);
    interactuable = false;
}

void CokeMachineBehaviour::GiveDrink() {
    Ref<CokeMachineBehaviour> self = this;
    Invoke("EnableCoke", 1.0f, [self] {
        if (self) self->EnableCoke();
    });
    if (!cokesDoor) return;
    // A shake from the last hit may still be running, for up to 2 s, and would fight the opening
    // turn over the same rotation.
    Tweens::Kill(&cokesDoor->transform());
    Tweens::DOLocalRotate(&cokesDoor->transform(), kDoorOpen, kDoorSwing);
}

void CokeMachineBehaviour::EnableCoke() {
    if (coke) coke->gameObject()->SetActive(true);
}
