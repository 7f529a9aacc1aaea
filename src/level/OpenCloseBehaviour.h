#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// Doors, lockers, drawers and the rest of what opens and closes. So far the fields the player's code
// reads; opening, closing and locking arrive with the level mechanisms.
class OpenCloseBehaviour : public TouchableElement {
public:
    enum class openState {
        OPENED = 0, CLOSED = 1, CLOSING = 2, OPENING = 3, CLOSING_AUTOMATIC = 4, CLOSED_BY_KEY = 5,
        CLOSED_BY_MACHINE_CODE = 6, CLOSED_FOREVER = 7, CLOSED_WITH_PLANK = 8,
    };

    openState state = openState::CLOSED;
    openState startingState = openState::CLOSED;
    bool initialized = false;
    std::vector<Ref<TouchableElement>> multipleDoors;  // touched together with this one
    std::vector<Ref<GameObject>> openPositionForEnemie;

    // Back to the starting state (each new day).
    virtual void Reset() { state = startingState; }
    virtual void OnFinishAction() {}
};
