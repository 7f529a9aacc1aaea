/*
 * Repairs the lift when its machinery is touched with the oil can in hand. The checks run in a
 * fixed order, lift, shutter, already working, can in hand, and the first that fails ends the
 * touch, with its own message except when no lift is set. Passing them all uses up the can, marks
 * the lift as working and starts it, then reports the solved puzzle and plays the sounds.
 */
#include "level/ElevatorMechanicSystemBehaviour.h"

#include "chapters/TvBehaviour.h"
#include "level/ElevatorBehaviour.h"
#include "level/PersianaElevatorBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

void ElevatorMechanicSystemBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    ElevatorBehaviour* lift = elevator.get();
    if (!lift) return;
    // The shutter the hub unlocks stands between the child and the machinery.
    TvBehaviour* tv = TvBehaviour::instance;
    // A missing hub or shutter counts as locked, so the child gets the same message as before the
    // unlock.
    if (!(tv && tv->persianaElevador && tv->persianaElevador->canUse)) {
        MessagesManager::ShowMessage("need_other_chapter_message");
        return;
    }
    if (lift->works) {
        MessagesManager::ShowMessage("elevator_works");
        return;
    }
    MyController* body = PlayersManager::Current();
    // An empty hand and a wrong item are treated alike; Holds comes first because the id is read
    // through the held object.
    if (!(body && body->Holds() && body->objectOnHand->id == kOilCan)) {
        MessagesManager::ShowMessage("elevator_broken");
        return;
    }
    MessagesManager::ShowMessage("elevator_fix_oil");
    // The tip call below takes the constant id, not the item, so it does not depend on the can
    // still existing.
    body->objectOnHand->OnDestroyItem();
    TipsManager::OnUsedItem(kOilCan);
    // Set before UseElevator so that the lift already counts as working when it is started; later
    // touches stop at the check above.
    lift->works = true;
    lift->UseElevator();
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle("elevator_fix", 0);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound("puzle_complete");
        sound->PlaySound("gears_working");
    }
}
