#pragma once
#include "ai/HeadLook.h"

// The plain head look of scene characters: follows a transform, every frame.
class HeadLookSimple : public HeadLook {
public:
    Ref<GameObject> targetTrans;

protected:
    bool TargetThisFrame(Vector3& out) override;
};
