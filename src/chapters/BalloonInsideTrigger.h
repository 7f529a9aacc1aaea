#pragma once
#include "platform/core/Behaviour.h"

// The volume inside the balloon's basket: the child climbing in boards the balloon.
class BalloonInsideTrigger : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override;
};
