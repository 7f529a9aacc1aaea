#pragma once
#include "ai/HeadLook.h"

// The nun's head look in the balloon ending, switched on and off by her; it rests while the game stands still.
class HeadLookBalloon : public HeadLook {
public:
    Ref<GameObject> lookTarget;

protected:
    bool TargetThisFrame(Vector3& out) override;
};
