#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Image;

// The first-play tutorial: on the first day, four guided steps (look around, walk, crouch, interact), each
// with its instruction on the message line and its control pulsing until the player has used it. Meanwhile the
// nun neither hears nor decides, and nothing can be touched before the interact step. At the end it switches
// itself off for good.
class TutorialController : public Behaviour {
public:
    static inline InstanceSlot<TutorialController> instance;
    static constexpr const char* kPrefKey = "tutorial";

    bool isEnabled = false;  // running or still to run
    int tutorialStep = 0;    // steps completed

    // Scene data: the widgets the steps show and pulse.
    Ref<GameObject> cameraInteractionPanel;
    Ref<GameObject> joystickPanel;
    Ref<GameObject> joystickInteractionImage;
    Ref<GameObject> crouchButton;
    Ref<GameObject> actionButton;
    Ref<GameObject> pauseButton;
    Ref<GameObject> hands_panel;
    bool enableLogging = false;

    // Set by the controls as the player uses them.
    bool cameraControlFinished = false, moveControlFinished = false, crouchControlFinished = false,
         interactFinished = false;

    static bool IsOn() { return instance && instance->isEnabled; }

    // The end of every new day's cut-scene: the tutorial starts when it is still to run and not running.
    void CanStartTutorial();
    void OnCameraControlFinished() { cameraControlFinished = true; }
    void OnMoveControlFinished() { moveControlFinished = true; }
    void OnCrouchControlFinished() { crouchControlFinished = true; }
    void OnInteractFinished() { interactFinished = true; }
    // The player aims at something to interact with, three steps done: the interact step starts, once.
    void OnInteractStarted();
    void OnCompleteTutorialStep();
    void HandsCompleted();
    bool interactStarted() const { return interactTutorialStarted; }
    bool running() const { return running_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine TutorialBehaviour();
    Routine TutorialCameraControl_1();
    Routine TutorialMoveControl_2();
    Routine TutorialCrouchControl_3();
    Routine TutorialInteractControl_4();
    struct Step {
        const char* startTerm;
        Ref<GameObject> shown, pulsing;
        const bool* finished;
        float restAlpha;
        const char* endTerm;
        float endSeconds;
        const char* startLog;
        const char* endLog;
    };
    Routine ControlStep(Step step);
    void LogLine(const char* line) const;

    bool interactTutorialStarted = false;
    bool running_ = false;
};
