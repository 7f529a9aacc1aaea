/*
 * Lets a touch on the open lift door hand over a recipe sheet. The touch looks at what the body
 * under control holds, turns the sheet's id into one of the hub's reward methods, calls it on the
 * hub, then destroys the sheet and shows a message. Any other touch falls through to the ordinary
 * opening and closing.
 */
#include "level/ElevatorDoorBehaviour.h"

#include "chapters/CraftingRecipeBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

namespace {
// The hub's reward for the sheet, or null for an id that is no recipe of the lift.
void (TvBehaviour::*RewardOf(int sheet))() {
    // Two sheet ids lead to the same reward, so 101 and 201 both end in UsedGumGunChapterItem.
    switch (sheet) {
        case ElevatorDoorBehaviour::kGumGunSheet:
        case ElevatorDoorBehaviour::kGumGunDoorSheet: return &TvBehaviour::UsedGumGunChapterItem;
        case ElevatorDoorBehaviour::kDollSheet: return &TvBehaviour::UsedExplosiveDollChapterItem;
        case ElevatorDoorBehaviour::kBootsSheet: return &TvBehaviour::UsedBootsOfHasteItem;
        default: return nullptr;
    }
}
}  // namespace

void ElevatorDoorBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    MyController* body = PlayersManager::Current();
    // Holds is asked before the hand is read, and the cast gives null for an item that is not a
    // sheet; either way reward stays null and the door moves as usual.
    auto* sheet = body && body->Holds() ? dynamic_cast<CraftingRecipeBehaviour*>(body->objectOnHand.get()) : nullptr;
    auto reward = sheet ? RewardOf(sheet->id) : nullptr;
    if (state != openState::OPENED || !reward) {
        OpenCloseBehaviour::Touched(byPlayer, child, nun);
        return;
    }
    if (TvBehaviour* tv = TvBehaviour::instance) (tv->*reward)();
    // The sheet goes last because its id was needed to choose the reward.
    sheet->OnDestroyItem();
    MessagesManager::ShowMessage("recipe_set_message");
}
