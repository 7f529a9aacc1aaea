#pragma once
#include "level/OpenCloseBehaviour.h"

// The closet with a padlock: the closet key (item 8881) drops the padlock; then it opens like a door.
class PaintPotClosetBehaviour : public OpenCloseBehaviour {
public:
    static constexpr int kKeyID = 8881;

    bool opened = false;
    Ref<GameObject> candado;  // the padlock

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
