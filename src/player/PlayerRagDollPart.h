#pragma once
#include "platform/core/Behaviour.h"

// On each body part of the child's ragdoll: the thud of its fall.
class PlayerRagDollPart : public Behaviour {
public:
    static constexpr float kHardHit = 10.0f;  // impulse, N s

    // The thud's volume for a contact of that impulse.
    static float VolumeFor(float impulse) { return impulse > kHardHit ? 0.8f : 0.3f; }

    void OnCollisionEnter(const Collision& c) override;
};
