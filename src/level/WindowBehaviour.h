#pragma once
#include "level/OpenCloseBehaviour.h"
#include "platform/core/InstanceSlot.h"

// A window the child looks out of: touched, the camera goes to the window's look-out point and the child
// stands still; touched again, he steps back. The window itself does not move.
class WindowBehaviour : public OpenCloseBehaviour {
public:
    static inline InstanceSlot<WindowBehaviour> instance;

    Ref<GameObject> camPosition;
    bool isInside = false;

    void Initialize() override;
    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
