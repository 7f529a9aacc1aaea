#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableMessage.h"

class GameObject;

// A collectible whose touch hides a linked object and leaves the item itself in place but no longer
// found by the player's look (its layer becomes "Default").
class SnorvelItemBehaviour : public TouchableMessage {
public:
    Ref<GameObject> linked;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
