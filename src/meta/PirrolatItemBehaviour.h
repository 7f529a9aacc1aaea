#pragma once
#include "platform/core/Behaviour.h"

// An item shown only to the player whose own name is "pirrolat".
class PirrolatItemBehaviour : public Behaviour {
public:
    void Start() override;
};
