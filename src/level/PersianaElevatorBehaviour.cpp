/*
 * Passes touches to the base door only while canUse is set; otherwise it shows a message.
 */
#include "level/PersianaElevatorBehaviour.h"

#include "screens/MessagesManager.h"

void PersianaElevatorBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    if (canUse) OpenCloseBehaviour::Touched(byPlayer, child, nun);
    else MessagesManager::ShowMessage("need_other_chapter_message");
}
