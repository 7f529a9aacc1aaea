#pragma once
#include "platform/core/Behaviour.h"

// A prop that makes a noise when it falls; reset each day.
class NoiseBehaviour : public Behaviour {
public:
    bool done = false;
    void Reset() { done = false; }
};
