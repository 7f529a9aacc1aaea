#pragma once
#include "level/OpenCloseBehaviour.h"

// The crafting lift's door: standing open, it takes a recipe sheet from the child's hand instead of
// closing. The sheets carry the ids the lift's cage and the hub know: 101 or 201 the gum gun, 102 the
// explosive doll, 103 the boots; a sheet of any other id is not a recipe the lift takes.
class ElevatorDoorBehaviour : public OpenCloseBehaviour {
public:
    static constexpr int kGumGunSheet = 101, kGumGunDoorSheet = 201, kDollSheet = 102, kBootsSheet = 103;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
