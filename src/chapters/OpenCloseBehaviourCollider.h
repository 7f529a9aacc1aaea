#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class OpenCloseBehaviour;

// An extra collider of the bunker's secret door that the player can touch instead of the door. So far its
// door; passing the touch on arrives with the bunker.
class OpenCloseBehaviourCollider : public TouchableElement {
public:
    Ref<OpenCloseBehaviour> door;
};
