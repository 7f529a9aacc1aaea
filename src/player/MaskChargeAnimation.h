#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animation;

// The recharge of the mask on its stand: its clip and light effect; the mask may be taken once it has run.
class MaskChargeAnimation : public Behaviour {
public:
    Ref<Animation> anim;
    std::string animationName;
    float animationDuration = 5.0f;  // s of the charge
    Ref<GameObject> effect;          // the light while it charges
    bool isChargedCompletely = true;
    bool firstTimePlayed = false;

    // The mask was put on the stand: the charge starts over; the first charge of a level completes the mask.
    void OnLeaveMask();

private:
    Routine Charging();
};
