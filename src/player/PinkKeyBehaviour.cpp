/*
 * Marks the key as in the drawer at set-up and passes that flag on after each touch.
 */
#include "player/PinkKeyBehaviour.h"

#include "chapters/TvBehaviour.h"

void PinkKeyBehaviour::Initialize() {
    inDrawer = true;
    TakeableObject::Initialize();
}

void PinkKeyBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
    TvBehaviour::TakenFromDrawer(inDrawer);
}
