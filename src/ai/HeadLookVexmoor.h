#pragma once
#include "ai/HeadLook.h"

class ZombieBehaviour;

// The hunting nun's head follows the player's camera while she sees him in her field of view, and always
// while she studies the doll.
class HeadLookVexmoor : public HeadLook {
public:
    Ref<ZombieBehaviour> nun;
    Ref<GameObject> mainCam;  // the main camera, taken at start

    // Whether her head follows the camera this frame.
    static bool Follows(const ZombieBehaviour& nun, float timeScale);

protected:
    void Setup() override;
    bool TargetThisFrame(Vector3& out) override;
};
