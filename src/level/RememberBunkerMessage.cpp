/*
 * Holds the hint back unless the bar is fully OPENED; a missing bar or one still opening gives
 * none.
 */
#include "level/RememberBunkerMessage.h"

#include "level/SecretDoorLockerWoodBehaviour.h"

bool RememberBunkerMessage::Due() const { return lockDoor && lockDoor->state == OpenCloseBehaviour::openState::OPENED; }
