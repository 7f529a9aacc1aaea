#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class BlueChildBehaviour;

// What the player aims at to talk to the blue child.
class BlueChildTouchableTrigger : public TouchableElement {
public:
    Ref<BlueChildBehaviour> child;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
