#pragma once
#include "platform/core/Behaviour.h"

// A group of blood decals: each time it is enabled, every child gets a random turn about its own Z
// axis, so repeated decals do not look alike.
class BloodDecalsBehaviour : public Behaviour {
public:
    void OnEnable() override;
};
