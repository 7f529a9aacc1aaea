#pragma once
#include "player/TouchableElement.h"

// A lid that flips open and shut when touched, one flip at a time.
class CorvaneBehaviour : public TouchableElement {
public:
    static constexpr float kFlipSeconds = 0.5f;
    bool opened = false;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
