#pragma once
#include "level/OpenCloseBehaviour.h"

class JumpAction;

// The school entrance's rolling shutter, raised by a wall button once the generator gives light. Raising
// it seals the main door, opens the window jump and locks the secretary's door.
class PersianaEntranceBehaviour : public OpenCloseBehaviour {
public:
    bool opened = false;
    Ref<GameObject> button;               // the wall button that dips at every press
    Ref<TouchableElement> mainDoor;
    Ref<JumpAction> windowJump;
    Ref<OpenCloseBehaviour> secretaryDoor;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
