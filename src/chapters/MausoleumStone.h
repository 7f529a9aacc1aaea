#pragma once
#include "chapters/MausoleoStonesBehaviour.h"
#include "player/TakeableObject.h"

// One of the mausoleum's three stones, carried like any item to the hole of its own kind.
class SpecialStoneBehaviour : public TakeableObject {
public:
    SpecialStone stoneType = SpecialStone::SUN;
};
