#pragma once
#include "level/NailedBoard.h"

class PersianaElevatorBehaviour;

// The board over the lift's shutter: with its nails out it falls and the shutter can be worked.
class ElevatorBlockerBehaviour : public NailedBoard {
public:
    Ref<PersianaElevatorBehaviour> persiana;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnRemovedClavo(GameObject* nail) override;
    void OnCollisionEnter(const Collision& c) override;
};
