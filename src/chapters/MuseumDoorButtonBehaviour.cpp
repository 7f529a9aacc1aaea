/*
 * Answers every press with a sound and a short in-and-out movement, then decides whether the door
 * may open. A closed wood locker is touched even while the bunker is locked; turnedOnLights holds
 * back only the steps after it. FastCountdown presses the button too, once it has set that value.
 */
#include "chapters/MuseumDoorButtonBehaviour.h"

#include "chapters/MuseumBehaviour.h"
#include "chapters/OpenCloseBehaviourCollider.h"
#include "level/SecretDoorBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr float kPressedX = 0.09f, kRestX = 0.11f;  // local X of the button, m
}  // namespace

void MuseumDoorButtonBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("code_button_press", transform().position());
    Tweens::DOLocalMoveX(&transform(), kPressedX, 0.2f);
    // Waits out the 0.2 s press, so the two moves on the same axis do not overlap; the button is
    // back at rest after 0.5 s.
    Tweens::DOLocalMoveX(&transform(), kRestX, 0.3f)->SetDelay(0.2f);
    using S = OpenCloseBehaviour::openState;
    if (door && door->woodLocker && door->woodLocker->state == S::CLOSED) door->woodLocker->Touched(true, false, nullptr);
    MuseumBehaviour* museum = MuseumBehaviour::instance;
    if (!museum || museum->turnedOnLights <= 0) {
        MessagesManager::ShowMessage("room_button_blocked");
        return;
    }
    if (!door) return;
    door->interactuable = true;
    museum->DisableSpawn();
    for (const Ref<Collider>& c : door->colliders)
        if (c)
            if (auto* extra = c->gameObject()->GetComponent<OpenCloseBehaviourCollider>()) extra->interactuable = true;
    // Set before the door is touched, because the door refuses to open until the button has been
    // used.
    touched = true;
    door->Touched(true, false, nullptr);
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnOpenMuseumDoor();
    museum->OnTimerNotNeededAnyMore();
}
