#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class SecretDoorBehaviour;

// The button beside the bunker's secret door. So far whether it has opened the door once; the secret door
// refuses to open before that.
class MuseumDoorButtonBehaviour : public TouchableElement {
public:
    Ref<SecretDoorBehaviour> door;
    bool touched = false;
};
