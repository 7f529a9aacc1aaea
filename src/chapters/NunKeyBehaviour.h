#pragma once
#include "player/TakeableObject.h"

// A nun's key lying in its chapter's drawer; the first take shuts the drawer.
class NunKeyBehaviour : public TakeableObject {
public:
    bool inDrawer = true;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
