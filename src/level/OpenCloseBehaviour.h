#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

// Doors, lockers, drawers and the rest of what opens and closes. So far the fields the player's and the
// nun's code read, and a touch that swings a door or locker open and shut at once; the timed motion,
// sounds, locks with keys and navigation cuts arrive with the level mechanisms.
class OpenCloseBehaviour : public TouchableElement {
public:
    enum class openState {
        OPENED = 0, CLOSED = 1, CLOSING = 2, OPENING = 3, CLOSING_AUTOMATIC = 4, CLOSED_BY_KEY = 5,
        CLOSED_BY_MACHINE_CODE = 6, CLOSED_FOREVER = 7, CLOSED_WITH_PLANK = 8,
    };
    enum class objectType {
        LOCKER = 0, DOOR = 1, DRAWER = 2, TRAP_DOOR = 3, PERSIANA = 4, PALANCA = 5, TAKEABLE = 6, WINDOW = 7,
        PERSIANA_SMALL = 8, TAPA_VERTICAL = 9,
    };

    objectType type = objectType::DOOR;
    openState state = openState::CLOSED;
    openState startingState = openState::CLOSED;
    bool initialized = false;
    bool nunCanOpenIfClosed = true;  // the hunting nun may open it while closed or locked by key or machine
    Ref<GameObject> trans;           // what turns; the object itself when unset
    Vector3 rotationOpened, rotationClosed;  // local Euler angles, degrees
    std::vector<Ref<TouchableElement>> multipleDoors;  // touched together with this one
    std::vector<Ref<GameObject>> openPositionForEnemie;

    // Back to the starting state (each new day).
    virtual void Reset() {
        state = startingState;
        Pose();
    }
    virtual void OnFinishAction() {}
    // A creature opens a door locked by machine code; anyone opens a closed one and shuts an open one.
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    bool IsOpen() const { return state == openState::OPENED || state == openState::OPENING; }

private:
    void Pose();
};
