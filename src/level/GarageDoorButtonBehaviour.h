#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// One of the garage door's two buttons, inside and outside. So far what the nuns use: where to stand to
// press it, and whether the door it opens stands open; the door's motion arrives with the garage.
class GarageDoorButtonBehaviour : public TouchableElement {
public:
    Ref<GameObject> position;  // where a nun stands to press it
    bool opened = false;

    void Touched(bool, bool, ZombieBehaviour*) override { opened = !opened; }
};
