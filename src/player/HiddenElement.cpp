/*
 * Links the door back to its hiding place; a spot without a door skips this.
 */
#include "player/HiddenElement.h"

#include "level/OpenCloseBehaviour.h"

void HiddenElement::Start() {
    if (door) door->hiddenTrigger = this;
}
