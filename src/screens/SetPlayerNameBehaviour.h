#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// A label that shows the run's display name, written a second after it starts.
class SetPlayerNameBehaviour : public Behaviour {
public:
    void Start() override;
    void SetNameDelayed();
    // The name the run shows: a drawn creator's name, else the own name when used, else a fan's.
    static std::string DisplayName();
};
