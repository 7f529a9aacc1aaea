#pragma once
#include "level/OpenCloseBehaviour.h"

// The crafting lift's door: standing open, it takes a recipe sheet from the child's hand instead of
// closing.
class ElevatorDoorBehaviour : public OpenCloseBehaviour {
public:
    static constexpr int kGumGunSheet = 201;  // any other sheet is the explosive doll's

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
