#pragma once
#include "player/TouchableElement.h"

// A second collider of another element (the other half of a door, a button on a machine): a touch here
// is a touch there.
class TouchableLinkedBehaviour : public TouchableElement {
public:
    Ref<TouchableElement> linkedTouchable;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override {
        if (linkedTouchable) linkedTouchable->Touched(byPlayer, trapPlayer, zb);
    }
};
