#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"

// The coin-fly effect: a burst of coin pictures from a point of the screen to the coin counter. Purely a
// picture; the drawing arrives with the screens.
class PlexwynCollectingController : public Behaviour {
public:
    static inline InstanceSlot<PlexwynCollectingController> _instance;

    // A burst of `quantity` coins from `place`.
    void CollectItemAtPosition(int quantity, GameObject* place, bool dark) {}

    void Awake() override { _instance = this; }
};
