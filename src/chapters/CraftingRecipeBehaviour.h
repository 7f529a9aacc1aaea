#pragma once
#include "player/TakeableObject.h"

// A recipe sheet for the crafting lift, lying in its chapter's drawer; its id tells the recipe. The first take
// shuts the drawer.
class CraftingRecipeBehaviour : public TakeableObject {
public:
    bool inDrawer = true;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
