#pragma once
#include "platform/core/Behaviour.h"

// A pushable box; its scraping sound and limits arrive with the level mechanisms.
class PushBehaviour : public Behaviour {
public:
    int contacts = 0;
    void ContactWithPlayer() { ++contacts; }
    void ContactWithNun() { ++contacts; }
};
