#pragma once
#include "platform/core/Behaviour.h"

// The tube that falls on a player walking under it (outside dream mode).
class TriggerHitTubeBehaviour : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override;
};
