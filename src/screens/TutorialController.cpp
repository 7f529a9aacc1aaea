/*
 * Teaches the controls one after another: looking, moving, crouching, then interacting.
 * CanStartTutorial starts the main coroutine, which hides the controls and awaits one lesson at a
 * time; a lesson shows its widget and checks a finished flag every frame. The interaction lesson
 * is a coroutine of its own, started by OnInteractStarted, and it shares `interactFinished` with
 * the main one, which waits for that flag before it restores the buttons. Awake and Start must
 * both have run first, since they decide whether the tutorial is enabled.
 */
#include "screens/TutorialController.h"

#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "TutorialController";
// A million seconds is more than eleven days, so in play only another message ends it.
constexpr float kStays = 1.0e6f;  // s: a message that stays until another replaces it

using UI = GameUIController;

// May return null; the alpha and tween helpers below accept that, so callers need no test of their
// own.
Image* ImageOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Image>() : nullptr; }

void SetAlpha(Image* image, float a) {
    if (!image) return;
    Color c = image->color;
    c.a = a;
    image->color = c;
}

// Fades the image back and forth to `alpha` in `seconds`, without end.
void Pulse(Image* image, float alpha, float seconds) {
    if (!image) return;
    // A tween still running on the image would fight the new one over the same alpha.
    Tweens::Kill(image);
    Tweens::DOFade(image, alpha, seconds)->SetLoops(-1, LoopType::Yoyo);
}

TweenPtr FadeTo(Image* image, float alpha, float seconds) {
    if (!image) return nullptr;
    // The pulse loops without end and has to be stopped here, or it would go on changing the alpha
    // that this fade is meant to settle. The result is null without an image, and callers then
    // skip the wait.
    Tweens::Kill(image);
    return Tweens::DOFade(image, alpha, seconds);
}

AnalyticsController* Analytics() { return AnalyticsController::instance; }
}  // namespace

void TutorialController::Awake() {
    instance = this;
    isEnabled = !VariablesGlobales::IsDreamMode() && !DreamModeManager::IsOn() && VariablesGlobales::tutorialEnabled;
}

void TutorialController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TutorialController::Start() {
    tutorialStep = 0;
    // The lessons depend on these widgets, so a scene that lacks one switches the tutorial off.
    if (!cameraInteractionPanel || !joystickPanel || !joystickInteractionImage || !crouchButton) {
        Log::Debug(kLog, "El tutorial no está bien configurado...");
        isEnabled = false;
    }
}

void TutorialController::LogLine(const char* line) const {
    if (enableLogging) Log::Debug(kLog, line);
}

void TutorialController::CanStartTutorial() {
    // One run at a time: a day lost during the tutorial lets the running one go on from its step.
    if (!isEnabled || running_) return;
    StartCoroutine("TutorialBehaviour", TutorialBehaviour());
}

void TutorialController::OnInteractStarted() {
    // The lesson's coroutine sets this flag as it begins, so later reports do not start a second
    // copy.
    if (interactTutorialStarted) return;
    StartCoroutine("TutorialInteractControl_4", TutorialInteractControl_4());
}

void TutorialController::OnCompleteTutorialStep() {
    // The number is sent before it is raised, so the first lesson completed reports 0. It counts
    // completions in order and does not name a lesson: the interaction lesson reports 3 only if
    // the other three are done.
    if (AnalyticsController* a = Analytics()) a->OnCompleteTutorialStep(tutorialStep);
    ++tutorialStep;
}

void TutorialController::HandsCompleted() {
    if (Image* hands = ImageOf(hands_panel)) Tweens::Kill(hands);
    if (hands_panel) hands_panel->SetActive(false);
}

Routine TutorialController::TutorialBehaviour() {
    // Stays set through all the waits below, which is what makes CanStartTutorial ignore further
    // calls.
    running_ = true;
    UI* ui = UI::instance;
    UI::SetShown(pauseButton, false);
    if (ui) UI::SetShown(ui->shopButton, false);
    // The controls start hidden, and each lesson brings back its own.
    for (const Ref<GameObject>* w : {&joystickPanel, &cameraInteractionPanel, &crouchButton}) UI::SetShown(*w, false);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = false;
    if (AnalyticsController* a = Analytics()) a->OnStartTutorial();

    if (hands_panel) {
        hands_panel->SetActive(true);
        if (Image* hands = ImageOf(hands_panel)) {
            // Two tweens share this image: up to 0.85 in 2 s, then from second 3 down to 0, ending
            // at second 6. FadeTo would not do here, because it kills the tween before it.
            Tweens::DOFade(hands, 0.85f, 2.0f);
            // The callback runs seconds later, so it tests this reference in case the controller
            // is gone by then.
            Ref<TutorialController> self = this;
            Tweens::DOFade(hands, 0.0f, 3.0f)->SetDelay(3.0f)->OnComplete([self] {
                if (self) self->HandsCompleted();
            });
        }
    }
    LogLine("Tutorial started");

    co_await TutorialCameraControl_1();
    // The next instruction replaces the follow-up message after these 4 s, although that message
    // was given 10 s.
    co_await WaitForSeconds(4.0f);
    co_await TutorialMoveControl_2();
    co_await WaitForSeconds(4.0f);
    co_await TutorialCrouchControl_3();
    co_await WaitForSeconds(2.0f);
    // Cleared so that an interaction finished during the earlier lessons does not end the
    // tutorial; the loop waits for one from here on.
    interactFinished = false;
    while (!interactFinished) co_await NextFrame();

    LogLine("Tutorial finished");
    if (AnalyticsController* a = Analytics()) a->OnCompleteAllTutorial();
    // Written only after the last lesson, so a tutorial broken off midway leaves the setting as it
    // was.
    PlayerPrefs::SetInt(kPrefKey, 0);
    isEnabled = false;
    running_ = false;
    // Looked up again, because the interface found at the start may have been replaced during the
    // waits.
    if ((ui = UI::instance)) {
        UI::SetShown(ui->shopButton, true);
        UI::SetShown(ui->hintsButtonParent, true);
    }
    UI::SetShown(pauseButton, true);
    MessagesManager::ShowMessage("initial_message", 8.0f);
}

Routine TutorialController::TutorialCameraControl_1() {
    MessagesManager::ShowMessage("tutorial_0", kStays);
    UI::SetShown(cameraInteractionPanel, true);
    Image* image = ImageOf(cameraInteractionPanel);
    Pulse(image, 0.35f, 1.0f);
    LogLine("Camera control start");
    co_await WaitForSeconds(0.1f);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = true;
    while (!cameraControlFinished) co_await NextFrame();
    // Waits for the fade to end; hiding the panel at once would cut it off.
    if (TweenPtr fade = FadeTo(image, 0.0f, 0.25f)) co_await fade;
    UI::SetShown(cameraInteractionPanel, false);
    OnCompleteTutorialStep();
    co_await WaitForSeconds(0.5f);
    MessagesManager::ShowMessage("tutorial_1", 10.0f);
    LogLine("Camera control end");
}

// A step that teaches one control: its instruction, its widget pulsing until the control is used, then the
// widget back to `restAlpha` and the follow-up message.
Routine TutorialController::ControlStep(Step step) {
    MessagesManager::ShowMessage(step.startTerm, kStays);
    UI::SetShown(step.shown, true);
    Image* image = ImageOf(step.pulsing);
    Pulse(image, 0.1f, 0.5f);
    LogLine(step.startLog);
    while (!*step.finished) co_await NextFrame();
    // The widget stays on screen for play, so it settles at a steady alpha and does not fade out
    // like the camera panel.
    if (TweenPtr fade = FadeTo(image, step.restAlpha, 0.25f)) co_await fade;
    OnCompleteTutorialStep();
    co_await WaitForSeconds(0.5f);
    MessagesManager::ShowMessage(step.endTerm, step.endSeconds);
    LogLine(step.endLog);
}

Routine TutorialController::TutorialMoveControl_2() {
    // The panel is shown while a separate image pulses. The flag goes in by address, since the
    // loop must see it change later; a copied value would never turn true.
    co_await ControlStep({"tutorial_2", joystickPanel, joystickInteractionImage, &moveControlFinished, 0.85f, "tutorial_3",
                          10.0f, "Move control start", "Move control end"});
}

Routine TutorialController::TutorialCrouchControl_3() {
    co_await ControlStep({"tutorial_4", crouchButton, crouchButton, &crouchControlFinished, 1.0f, "tutorial_5", 4.0f,
                          "Crouch control start", "Crouch control end"});
    co_await WaitForSeconds(4.0f);
    UI* ui = UI::instance;
    // With no action button in view the player is told what to do next; if one is showing, the
    // interaction lesson has its own message for it.
    if (!(ui && UI::Shown(ui->actionButton)) && !interactFinished) MessagesManager::ShowMessage("tutorial_8", kStays);
}

Routine TutorialController::TutorialInteractControl_4() {
    interactTutorialStarted = true;
    LogLine("Interact control start");
    // True while the action button is out of view. The loop switches between the two states as the
    // button comes and goes, and sends a message only on a change.
    bool waiting = true;
    UI* ui = UI::instance;
    Image* image = ui ? ImageOf(ui->actionButton) : ImageOf(actionButton);
    for (;;) {
        const bool shown = ui && UI::Shown(ui->actionButton);
        // Tested before the button's state, so the lesson ends whether or not the button is still
        // shown.
        if (interactFinished) {
            if (TweenPtr fade = FadeTo(image, 1.0f, 0.25f)) co_await fade;
            OnCompleteTutorialStep();
            co_await WaitForSeconds(0.5f);
            MessagesManager::ShowMessage("tutorial_7", 5.0f);
            LogLine("Interact tutorial end");
            co_return;
        }
        if (waiting) {
            if (shown) {
                if (!interactFinished) MessagesManager::ShowMessage("tutorial_6", kStays);
                waiting = false;
                // A pulse stopped earlier may have left any alpha behind. Starting from 0.85 makes
                // the new one swing between 0.85 and 0.1 each time.
                SetAlpha(image, 0.85f);
                Pulse(image, 0.1f, 0.5f);
            }
        } else if (!shown) {
            waiting = true;
            if (image) Tweens::Kill(image);
            if (!interactFinished) MessagesManager::ShowMessage("tutorial_8", kStays);
        }
        co_await NextFrame();
    }
}
