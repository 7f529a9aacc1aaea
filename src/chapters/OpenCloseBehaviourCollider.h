#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class OpenCloseBehaviour;

// An extra collider of the bunker's secret door that the player can touch instead of the door; the library's
// book spawners are closed off while the door stands shut.
class OpenCloseBehaviourCollider : public TouchableElement {
public:
    Ref<OpenCloseBehaviour> door;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
