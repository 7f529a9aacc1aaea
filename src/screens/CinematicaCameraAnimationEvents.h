#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// The cinematic camera's clip events: the running steps of an escape and the fall in the cemetery.
class CinematicaCameraAnimationEvents : public Behaviour {
public:
    std::string running;  // the sound group of the running steps

    void StartRunning();
    void FallInCemetery();

    void Awake() override;
    void OnDestroy() override;
};
