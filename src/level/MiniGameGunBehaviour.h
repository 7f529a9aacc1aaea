#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The shooting gallery's gun, which the camera rides while the gallery plays.
class MiniGameGunBehaviour : public Behaviour {
public:
    Ref<GameObject> camPosition;
};
