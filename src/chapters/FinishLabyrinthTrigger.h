#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class PulsadorBehaviour;

// The labyrinth's end: the player walking in tells the labyrinth's button, every time.
class FinishLabyrinthTrigger : public Behaviour {
public:
    Ref<PulsadorBehaviour> pulsador;

    void OnTriggerEnter(Collider* other) override;
};
