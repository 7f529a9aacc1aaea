#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Animation;
class PlayerMovement;
class PlayerController;
class PlayerRagDollBehaviour;

// The head bob on the camera holder while the child walks, and the holder of the death ragdoll.
class CameraMoveAnimation : public Behaviour {
public:
    static inline InstanceSlot<CameraMoveAnimation> instance;
    static constexpr float kFade = 0.25f;

    Ref<Animation> anim;
    bool canAnimate = false;
    std::string fallBody1, fallBody2, fallBody3;
    Ref<PlayerMovement> movement;
    Ref<PlayerController> pController;
    Ref<PlayerRagDollBehaviour> playerRagDoll;

    // The step clip for the boots and the posture.
    static const char* StepClip(bool usingBoots, bool standing);

    void CameraStepAnimation();
    void CameraIdleAnimation();
    void StopAllAnimations();
    void ResetAnimation();
    void PlayFallBody1();
    void PlayFallBody2();
    void PlayFallBody3();
    void HitTubeSound();

    void Awake() override;
    void Start() override;
};
