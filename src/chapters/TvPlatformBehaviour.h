#pragma once
#include "platform/core/Behaviour.h"

// The platform before the television: the player standing on it may put the cup in.
class TvPlatformBehaviour : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
