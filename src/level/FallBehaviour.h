#pragma once
#include "platform/core/Behaviour.h"

// A padlock that clatters on every knock.
class FallBehaviour : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override;
};
