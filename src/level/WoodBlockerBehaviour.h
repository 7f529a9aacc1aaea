#pragma once
#include "level/NailedBoard.h"
#include "platform/core/Vector3.h"

// The board over the laundry passage: with its nails out it still needs a push to fall.
class WoodBlockerBehaviour : public NailedBoard {
public:
    Ref<GameObject> colliderBlocking;
    Vector3 addPosition;
    Vector3 force;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnCollisionEnter(const Collision& c) override;
};
