#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class TrapDoorBlockerBehaviour;
class WoodBlockerBehaviour;

// A nail in a board, pulled with the hammer.
class ClavoBehaviour : public TouchableElement {
public:
    static constexpr int kHammer = 30;

    Ref<TrapDoorBlockerBehaviour> blocker;
    Ref<WoodBlockerBehaviour> laundryWood;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
