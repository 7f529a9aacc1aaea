/*
 * Extends the ordinary takeable item: Initialize marks the sheet as lying in its drawer, and a
 * touch runs the base handling, then tells the television and shows a message.
 */
#include "chapters/CraftingRecipeBehaviour.h"

#include "chapters/TvBehaviour.h"
#include "screens/MessagesManager.h"

void CraftingRecipeBehaviour::Initialize() {
    inDrawer = true;
    TakeableObject::Initialize();
}

void CraftingRecipeBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
    TvBehaviour::TakenFromDrawer(inDrawer);
    MessagesManager::ShowMessage("item_recipe_message", MessagesManager::kDefaultSeconds);
}
