#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

// Bloody footsteps: the footprint particles are turned with the walker.
class BloodStepsBehaviour : public Behaviour {
public:
    Ref<ParticleSystem> particles;
    Ref<GameObject> followRotationY;  // its transform's rotation is followed

    // Every frame: the particles' start rotation (radians, about the view axis) becomes the y
    // component of the followed transform's rotation quaternion.
    void Update() override;

private:
    bool warned_ = false;
};
