#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class CrafterChildBehaviour;

// What the player aims at to talk to the crafter child.
class CrafterTouchableTrigger : public TouchableElement {
public:
    Ref<CrafterChildBehaviour> child;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
