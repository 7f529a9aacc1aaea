#pragma once
#include "chapters/MausoleoStonesBehaviour.h"
#include "player/TouchableElement.h"

// A hole in the mausoleum's front that takes the stone of its own kind from the player's hand.
class SpecialStoneHoleBehaviour : public TouchableElement {
public:
    static constexpr float kMessageSeconds = 5.0f;

    SpecialStone stoneType = SpecialStone::SUN;
    Ref<MausoleoStonesBehaviour> door;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) override;
};
