#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// A hole in a wall with a point to look through; touching it does nothing of its own.
class WindowHoleBehaviour : public TouchableElement {
public:
    Ref<GameObject> camPosition;
};
