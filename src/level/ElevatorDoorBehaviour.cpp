#include "level/ElevatorDoorBehaviour.h"

#include "chapters/CraftingRecipeBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

void ElevatorDoorBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    MyController* body = PlayersManager::Current();
    auto* sheet = body && body->Holds() ? dynamic_cast<CraftingRecipeBehaviour*>(body->objectOnHand.get()) : nullptr;
    if (state != openState::OPENED || !sheet) {
        OpenCloseBehaviour::Touched(byPlayer, child, nun);
        return;
    }
    if (TvBehaviour* tv = TvBehaviour::instance) {
        if (sheet->id == kGumGunSheet) tv->UsedGumGunChapterItem();
        else tv->UsedExplosiveDollChapterItem();
    }
    sheet->OnDestroyItem();
    MessagesManager::ShowMessage("recipe_set_message");
}
