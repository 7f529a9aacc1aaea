#pragma once
#include "platform/core/Behaviour.h"

// Two animation events of the nun's clips that slow her down and let her go on again.
class ZombieAnimationController : public Behaviour {
public:
    static constexpr float kStopSpeed = 0.45f, kContinueSpeed = 1.05f;  // m/s

    // Animation events: the top speed of the path-following agent on the model's parent.
    void DoStop();
    void DoContinue();

private:
    void SetSpeed(float speed);
};
