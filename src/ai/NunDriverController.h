#pragma once
#include "platform/core/Behaviour.h"

// The nun who drives the laundry van, as far as fire reaches her. Her rounds arrive with the van; until
// then this is the hook a flame calls.
class NunDriverController : public Behaviour {
public:
    // Flames touched her: she runs, screams and dies 5 s later.
    virtual void OnBurnt() {}
};
