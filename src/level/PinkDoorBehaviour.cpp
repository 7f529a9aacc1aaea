/*
 * Swaps another door between plain shut and barred, then passes the touch to the base class for
 * the plank itself.
 */
#include "level/PinkDoorBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"

void PinkDoorBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    if (state == openState::OPENED)
        if (ZombieBehaviour* main = NunsManager::MainNun()) main->FinishPersecutionMusic();
    if (!door) return;
    // Just these two states swap. With the door in any other state the touch ends here, before the
    // base call, and the plank is left as it is.
    if (door->state == openState::CLOSED_WITH_PLANK) door->state = openState::CLOSED;
    else if (door->state == openState::CLOSED) door->state = openState::CLOSED_WITH_PLANK;
    else return;
    OpenCloseBehaviour::Touched(byPlayer, child, nun);
}
