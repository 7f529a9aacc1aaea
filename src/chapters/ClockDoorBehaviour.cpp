/*
 * Answers a touch on the locked door with a message and leaves other states to the base door.
 */
#include "chapters/ClockDoorBehaviour.h"

#include "screens/MessagesManager.h"

void ClockDoorBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    if (state == openState::CLOSED_BY_KEY) MessagesManager::ShowMessage("clock_door_closed_message");
    else OpenCloseBehaviour::Touched(byPlayer, child, nun);
}
