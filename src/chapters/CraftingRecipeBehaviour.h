#pragma once
#include "player/TakeableObject.h"

// A recipe sheet for the crafting lift; its id tells the recipe. So far the sheet itself; taking it out
// of the chapter drawer arrives with the hub.
class CraftingRecipeBehaviour : public TakeableObject {
public:
    bool inDrawer = true;
};
