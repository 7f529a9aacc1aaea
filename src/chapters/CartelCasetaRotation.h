#pragma once
#include "platform/core/Behaviour.h"

// The sign on the balloon hut: it turns about its own upright axis until the hut is prepared.
class CartelCasetaRotation : public Behaviour {
public:
    static constexpr float kTurn = 10.0f;  // degrees a second

    void Update() override;
};
