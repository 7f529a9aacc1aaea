#pragma once
#include "player/TouchableElement.h"

class TakeableObject;

// A second collider standing for an item; touching it does nothing.
class TakeableColliderBehaviour : public TouchableElement {
public:
    Ref<TakeableObject> item;
};
