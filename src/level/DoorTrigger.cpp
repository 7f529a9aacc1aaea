/*
 * Start looks up the door, and a nun leaving the trigger then runs through a chain of cases in
 * which the first match acts. The door's starting kind and present state come first, then the main
 * nun's cinematic state, and last a random draw for ordinary doors.
 */
#include "level/DoorTrigger.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

void DoorTrigger::Start() {
    Transform* parent = transform().parent();
    if (!parent) return;
    if (auto* found = parent->gameObject()->GetComponentInChildren<OpenCloseBehaviour>()) door = found;
}

// Runs when a collider leaves the trigger; only a nun counts.
void DoorTrigger::OnTriggerExit(Collider* other) {
    if (!door || !other || !other->gameObject()->CompareTag("Nun")) return;
    ZombieBehaviour* nun = other->gameObject()->GetComponentInParent<ZombieBehaviour>();
    if (!nun) return;
    using S = OpenCloseBehaviour::openState;
    using N = ZombieBehaviour::NunState;
    // The linked doors are touched before the door itself, all with the player flag false.
    auto closeAll = [this] {
        for (auto& d : door->multipleDoors)
            if (d) d->Touched(false, false, nullptr);
        door->Touched(false, false, nullptr);
    };
    // A nun on the player's trail leaves a key door open; the machine-code door below closes
    // behind her even then.
    const bool chasing = nun->state == N::FOLLOWING_PLAYER || nun->state == N::FOLLOWING_LAST_SEEN_POSITION;
    if (door->startingState == S::CLOSED_BY_KEY && door->state == S::OPENED && !chasing) return closeAll();
    if (door->startingState == S::CLOSED_BY_MACHINE_CODE && door->state == S::OPENED) return closeAll();
    // This asks about the main nun, who need not be the one that left. The touch is passed as the
    // player's, and the linked doors are left out.
    if (ZombieBehaviour* main = NunsManager::MainNun(); main && main->state == N::CINEMATIC_POSITION) {
        door->Touched(true, false, nullptr);
        return;
    }
    // A wandering nun shuts an ordinary door behind her half the time, unless she is busy opening one.
    if (door->startingState == S::CLOSED && Random::value() > 0.5f && !nun->openingDoor &&
        nun->state == N::RANDOM_WAY && door->state == S::OPENED)
        closeAll();
}
