#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class Animation;

// The padlock of the school's main door: the master key opens it, and the way out through the main door
// begins.
class TouchExitBehaviour : public TouchableElement {
public:
    static constexpr int kMasterKey = 50;

    Ref<Animation> anim;  // with "unlock"

    TouchExitBehaviour() { startInteractuable = true; }
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
