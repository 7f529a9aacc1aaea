#pragma once
#include "platform/core/Ref.h"
#include "player/TakeableObject.h"

class ChickenBehaviour;

// The chicken's carried-item side (item 710): taking it stops its walking, letting go starts it again.
class ChickenTakeable : public TakeableObject {
public:
    static constexpr int kItemId = 710;

    Ref<ChickenBehaviour> ia;

    ChickenTakeable() { id = kItemId; }

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void ReleaseOnDied() override;
    void OnReleaseItem() override;

private:
    void BackOnTheGround();
};
