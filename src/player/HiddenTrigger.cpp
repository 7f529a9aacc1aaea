/*
 * Turns the door's state, read again on each step the player stays in the volume, into the hidden
 * state of the body. A stay runs from CLOSING, which hides the child, through CLOSED, where it is
 * settled once whether the nun saw the door, to OPENING or OPENED, which ends it. isHiddenHere and
 * updatedOnClose record how far the stay has come, so that no step repeats. While the doll is
 * driven, the player's contacts are ignored.
 */
#include "player/HiddenTrigger.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"

namespace {
bool DollDriven() { return PlayersManager::instance && PlayersManager::instance->isBaby; }
bool Ghost() { return VariablesGlobales::IsDifficulty(VariablesGlobales::difficultyMode, Difficulty::GHOST); }
}  // namespace

void HiddenTrigger::OnTriggerStay(Collider* other) {
    if (!other || !door) return;
    if (other->gameObject()->CompareTag("Player")) {
        if (!DollDriven()) PlayerStays();
    } else if (other->gameObject()->CompareTag("Nun")) {
        // Repeated on each step she stays; OnTriggerExit makes the door usable again.
        if (!Ghost()) door->interactuable = false;
    }
}

void HiddenTrigger::OnTriggerExit(Collider* other) {
    if (!other || !door) return;
    if (other->gameObject()->CompareTag("Player")) {
        if (isHiddenHere && !DollDriven()) PlayerLeaves();
    } else if (other->gameObject()->CompareTag("Nun")) {
        door->interactuable = true;
    }
}

void HiddenTrigger::PlayerStays() {
    using S = OpenCloseBehaviour::openState;
    MyController* body = PlayersManager::Current();
    if (!body) return;
    const S s = door->state;
    // Hiding begins only if the door is seen in CLOSING; standing behind a door that is already
    // shut does not start it.
    if (!isHiddenHere && s == S::CLOSING) {
        body->IsHidden();
        body->currentHide = this;
        isHiddenHere = true;
    } else if (isHiddenHere && (s == S::OPENED || s == S::OPENING)) {
        isHiddenHere = false;
        updatedOnClose = false;
        body->isHidden = false;
        body->LeaveHide();
        if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->sawPlayerHiding = false;
    } else if (isHiddenHere && s == S::CLOSED && !updatedOnClose) {
        // Set before the early return below, so the step runs once even when there is no nun.
        updatedOnClose = true;
        if (body->Holds()) body->objectOnHand->OnEnterHide();
        ZombieBehaviour* nun = NunsManager::MainNun();
        if (!nun) return;
        BoxCollider* box = DoorBox();
        if (box && nun->CanSeeCollider(*box)) {
            nun->CheckInsideLocker(*door);  // she saw the door shut: she comes to check the locker
        } else {
            nun->sawPlayerHiding = false;
        }
    }
}

// The child was moved out of the shut locker (a new day, say).
void HiddenTrigger::PlayerLeaves() {
    isHiddenHere = false;
    updatedOnClose = false;
    if (MyController* body = PlayersManager::Current()) body->isHidden = false;
    NunsManager::SetSawPlayerHidingToFalse();
}

// Takes the first box among the door's listed colliders, else one on the door's own object. The
// result may be null, which PlayerStays treats like a door the nun cannot see.
BoxCollider* HiddenTrigger::DoorBox() const {
    for (auto& c : door->colliders)
        if (auto* box = dynamic_cast<BoxCollider*>(c.get())) return box;
    return door->gameObject()->GetComponent<BoxCollider>();
}
