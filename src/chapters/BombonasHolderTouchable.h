#pragma once
#include "platform/core/InstanceSlot.h"
#include "player/TouchableElement.h"

// The balloon's bottle holder: two gas bottles fitted into it, then a lit torch lights the burner. It says
// what is still missing.
class BombonasHolderTouchable : public TouchableElement {
public:
    static inline InstanceSlot<BombonasHolderTouchable> instance;
    static constexpr float kMessageTime = 5.0f;  // s

    void Awake() override { instance = this; }
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
