#pragma once
#include "level/OpenCloseBehaviour.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// An extra collider of a door that stands for it: touching it touches the door. The museum's spawn
// switching arrives with the bunker.
class OpenCloseBehaviourCollider : public TouchableElement {
public:
    Ref<OpenCloseBehaviour> door;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour*) override {
        if (door) door->Touched(byPlayer, trapPlayer, nullptr);
    }
};
