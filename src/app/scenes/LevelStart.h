#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class PlayersManager;

// Hands the child to the player once the game scene's objects have started: the day begins at once, with
// no cut-scene before it.
class LevelStart : public Behaviour {
public:
    Ref<PlayersManager> players;
    void Start() override;
};
