#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The tutorial; so far its switch, its step and the two lessons the player's code reports to.
class TutorialController : public Behaviour {
public:
    static inline InstanceSlot<TutorialController> instance;
    bool isEnabled = false;
    int tutorialStep = 0;
    bool interactStarted = false;
    bool cameraControlFinished = false;
    bool interactFinished = false;
    bool crouchFinished = false;

    static bool IsOn() { return instance && instance->isEnabled; }
    void OnInteractStarted() { interactStarted = true; }
    void OnCameraControlFinished() { cameraControlFinished = true; }
    void OnInteractFinished() { interactFinished = true; }
    void OnCrouchControlFinished() { crouchFinished = true; }
    void Awake() override { instance = this; }
};
