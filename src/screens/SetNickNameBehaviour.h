#pragma once
#include "platform/core/Behaviour.h"

// A label that shows the player's ranking nickname, written a moment after it starts.
class SetNickNameBehaviour : public Behaviour {
public:
    void Start() override;
    void SetNameDelayed();
};
