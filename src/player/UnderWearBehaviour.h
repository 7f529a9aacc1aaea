#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class TakeableObject;

// A piece of clothing with an item hidden under it: touched, it hands the item over and goes away.
class UnderWearBehaviour : public TouchableElement {
public:
    Ref<TakeableObject> totakeItem;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
