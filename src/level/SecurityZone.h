#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Collider;

// A trigger zone watched by a security camera: a child inside it is shown through this camera when it dies,
// and the player inside a laundry zone counts as in the laundry.
class SecurityZone : public Behaviour {
public:
    Ref<GameObject> camPosition;
    bool laundry = false;

    void OnTriggerEnter(Collider* other) override;
};
