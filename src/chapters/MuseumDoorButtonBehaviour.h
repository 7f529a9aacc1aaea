#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class SecretDoorBehaviour;

// The button beside the bunker's secret door: once the bunker is open it opens the door (and frees its
// bar); the secret door refuses to open before the button has been used once.
class MuseumDoorButtonBehaviour : public TouchableElement {
public:
    Ref<SecretDoorBehaviour> door;
    bool touched = false;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
