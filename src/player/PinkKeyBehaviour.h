#pragma once
#include "player/TakeableObject.h"

// The key of the pink door. It starts in the current chapter's drawer; the first take closes the drawer.
class PinkKeyBehaviour : public TakeableObject {
public:
    bool taken = false;
    bool inDrawer = true;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
