#pragma once
#include "player/MyController.h"

// The remote-driven explosive doll. Driving, its countdown and the explosion arrive with the doll's work;
// here only the hand-over of control.
class BabyController : public MyController {
public:
    float maxDollSpeed = 0.0f;
    float dollSpeed = 0.0f;
    Ref<GameObject> dynamite;

    void StartControlling() override { blocked = false; }
    void StopControlling() override { blocked = true; }
    void BlockPlayer() override { blocked = true; }
    void Explode() {}
};
