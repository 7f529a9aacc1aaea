#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class ElevatorBehaviour;
class PersianaElevatorBehaviour;

// The crafting lift's machinery: the oil can poured into it repairs the lift, once its shutter may be
// worked.
class ElevatorMechanicSystemBehaviour : public TouchableElement {
public:
    static constexpr int kOilCan = 510;

    Ref<ElevatorBehaviour> elevator;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
