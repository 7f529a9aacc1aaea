/*
 * Ties the bar's swing to the usability of the door behind it. Touched works out which way the bar
 * is about to go, SetDoorUsable applies that to the door, its proxies and the laundry trigger, and
 * the base class then handles the bar's own touch.
 */
#include "level/SecretDoorLockerWoodBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/OpenCloseBehaviourCollider.h"
#include "chapters/TvBehaviour.h"
#include "platform/physics/Collider.h"

namespace {
bool EntranceOpened() { return TvBehaviour::instance && TvBehaviour::instance->secretLaundryEntranceOpened; }
}  // namespace

// The door and its collider proxies become usable, or locked for good.
void SecretDoorLockerWoodBehaviour::SetDoorUsable(bool usable) {
    // The door is used unchecked here; Touched has already tested it.
    door->state = usable ? openState::CLOSED : openState::CLOSED_FOREVER;
    door->interactuable = usable;
    // Each proxy carries its own interactuable flag, so the door's flag alone would not cover
    // them.
    for (auto& c : door->colliders)
        if (c)
            if (auto* proxy = c->gameObject()->GetComponent<OpenCloseBehaviourCollider>()) proxy->interactuable = usable;
    if (secretLaundryTrigger && EntranceOpened()) secretLaundryTrigger->SetActive(usable);
}

void SecretDoorLockerWoodBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    if (state == openState::OPENED)
        if (ZombieBehaviour* main = NunsManager::MainNun()) main->FinishPersecutionMusic();
    if (!door) return;
    if (door->state == openState::CLOSED_FOREVER || door->state == openState::CLOSED) {
        // Must come before the base call, since it reads the bar's state from before the swing:
        // OPENED means the bar is about to go back across, which gives false and locks the door.
        SetDoorUsable(state != openState::OPENED);  // being opened: the door is free
        OpenCloseBehaviour::Touched(byPlayer, child, nun);
        return;
    }
    if (secretLaundryTrigger && EntranceOpened()) secretLaundryTrigger->SetActive(true);
}
