#pragma once
#include "platform/core/Behaviour.h"

// A trampoline that throws the child up when it lands on it; the bounce arrives with the level mechanisms.
class TrampolineBehaviour : public Behaviour {
public:
    int landings = 0;
    void OnFallInTrampoline(bool byNun) { ++landings; }
};
