/*
 * Compares the item in the current player's hand with the hole's kind and, on a match, has the
 * stones object show it and uses up both hole and item. An empty hand and an item that is no stone
 * get the same message, since both leave the pointer null.
 */
#include "chapters/MausoleumStoneHole.h"

#include <string>

#include "chapters/MausoleumStone.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

void SpecialStoneHoleBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) {
    TouchableElement::Touched(byPlayer, trapPlayer, nun);
    MyController* body = PlayersManager::Current();
    auto* stone = body && body->Holds() ? dynamic_cast<SpecialStoneBehaviour*>(body->objectOnHand.get()) : nullptr;
    if (!stone) {
        MessagesManager::ShowMessage("need_item_hole_message");
        return;
    }
    if (stone->stoneType != stoneType) {
        MessagesManager::ShowMessage("try_wrong_hole_message");
        return;
    }
    if (door) door->OnSetStone(*stone);
    // Asked after OnSetStone, so the number includes this stone: the second one placed shows 2.
    MessagesManager::ShowMessage("special_stone_success_message", std::to_string(door ? door->stoneAmount() : 0),
                                 kMessageSeconds);
    interactuable = false;
    stone->DeActivateItem();
}
