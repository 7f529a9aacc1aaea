/*
 * Runs the opening cinematic: its sounds, the props it moves and the change to the next scene.
 * Start sets an end timer, registers handlers for the animation's events and begins loading the
 * next scene, which is held back from activating. The timer and the skip both go through FadeOut
 * to FinishScene, which releases the held scene. Scene references are tested before use, so a
 * missing prop loses its effect but does not stop the sequence.
 */
#include "screens/StartCinematicManager.h"

#include "foundation/VariablesGlobales.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kFadeSeconds = 1.0f;

SoundManager* Sound() { return SoundManager::Instance(); }

void Play(const char* group) {
    if (SoundManager* s = Sound()) s->PlaySound(group);
}

void PlayAt(const char* group, const Ref<GameObject>& where) {
    if (SoundManager* s = Sound(); s && where) s->PlaySound3DAtTransform(group, where->transform());
}

Routine LoadYourAsyncScene(StartCinematicManager* self) {
    self->asyncOp = Engine::Instance()->scenes().LoadSceneAsync("myScene");
    // Keeps the loaded scene from cutting in on the cinematic; FinishScene sets this back to true.
    if (self->asyncOp) self->asyncOp->allowSceneActivation = false;
    while (self->asyncOp && !self->asyncOp->isDone()) co_await NextFrame();
}
}  // namespace

float StartCinematicManager::ClipLength() {
    const AnimationClip* clip = anim ? anim->GetClip(kClip) : nullptr;
    return clip ? clip->length : 0.0f;
}

void StartCinematicManager::Start() {
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 50;
    // Has to come before the taxi radio is started below, or it would silence that too.
    if (SoundManager* s = Sound()) s->StopAllSounds();
    // With no animation or clip the length is 0, so the timer still fires after 1 second and the
    // player is not stuck here.
    Invoke("FinishAnimation", ClipLength() + 1.0f, [this] { FinishAnimation(); });
    QualitySettings::SetShadows(VariablesGlobales::qualityMode != 0 ? ShadowQuality::HardOnly : ShadowQuality::Disable);
    if (SoundManager* s = Sound(); s && car) s->PlaySound3DFollowTransform("radio_taxi", car->transform(), 0.2f);
    RegisterEvents();
    StartCoroutine("LoadYourAsyncScene", LoadYourAsyncScene(this));
}

void StartCinematicManager::RegisterEvents() {
    if (!anim) return;
    // The names are matched with those in the animation's events, so renaming one here alone
    // disconnects its handler.
    auto on = [this](const char* method, std::function<void()> fn) { anim->RegisterAnimationEvent(this, method, std::move(fn)); };
    on("SetNunPosition1", [this] {
        if (nunAnim) nunAnim->Play("idle1");
        if (nun && pos1) {
            nun->transform().SetPosition(pos1->transform().position());
            nun->transform().SetRotation(pos1->transform().rotation());
        }
    });
    on("SetNunPosition2", [this] {
        if (nun && pos2) {
            nun->transform().SetPosition(pos2->transform().position());
            nun->transform().SetRotation(pos2->transform().rotation());
        }
        if (!nunAnim) return;
        nunAnim->Play("attack");
        const AnimationClip* attack = nunAnim->GetClip("attack");
        // Returns the nun to idle when the attack clip has run its length, or at a delay of 0 if
        // there is no such clip.
        Invoke("PlayIdle", attack ? attack->length : 0.0f, [this] {
            if (nunAnim) nunAnim->Play("idle1");
        });
    });
    on("OpenGarageDoor", [this] {
        // An empty Ref makes PlayAt stay silent, which avoids calling gameObject() on a missing
        // door.
        PlayAt("garage_door", garageDoor ? Ref<GameObject>(garageDoor->gameObject()) : Ref<GameObject>());
        if (garageDoor) garageDoor->Play("open");
    });
    on("EnableBlood", [this] {
        if (bloodDecals) bloodDecals->SetActive(true);
        // Fades the same sound group that PlayChaseMusic starts, so the two names must stay equal.
        if (SoundManager* s = Sound()) s->FadeOutAllOfSound("persecution_low", 1.0f);
    });
    on("PlayChaseMusic", [] { Play("persecution_low"); });
    on("PlayFallBody", [this] { PlayAt("fallbody2", cam); });
    on("PlayFallBody2", [this] { PlayAt("fallbody3", cam); });
    on("PlayerStep", [this] { PlayAt("player_step", cam); });
    on("OpenTaxi", [this] { PlayAt("taxi_door_open_cinematic", car); });
    on("CloseTaxi", [this] { PlayAt("taxi_door_close_cinematic", car); });
    on("CloseDoor", [this] { PlayAt("door_old", door); });
    on("CarArrive", [] { Play("taxi_pullup_1"); });
    on("TaxiWaiting", [] { Play("taxi_idle_1"); });
    on("StartCar", [] { Play("taxi_driveoff_1"); });
    on("CarForest", [] { Play("taxi_driveby_1"); });
    on("CarLeave", [] { Play("taxi_driveoff_2"); });
}

void StartCinematicManager::FinishAnimation() {
    if (finishing) return;
    if (jumpButton) jumpButton->SetActive(false);
    FadeOut();
}

void StartCinematicManager::JumpIntro() {
    if (finishing) return;
    if (jumpButton) jumpButton->SetActive(false);
    // The end timer is still pending after a skip; this flag makes FinishAnimation return at once
    // when it fires.
    finishing = true;
    FadeOut();
}

void StartCinematicManager::FadeOut() {
    // Without an image there is no tween to wait for, so the scene is finished directly.
    if (!fadeImage) {
        FinishScene();
        return;
    }
    fadeImage->gameObject()->SetActive(true);
    Ref<StartCinematicManager> self = this;
    Tweens::DOFade(fadeImage.get(), 1.0f, kFadeSeconds)->OnComplete([self] {
        if (self) self->FinishScene();
    });
}

void StartCinematicManager::FinishScene() {
    // Once: the end timer and the skip each fade out only while the other has not.
    if (finished_) return;
    // Set before the rest, so a second fade that completes later changes nothing.
    finished_ = true;
    if (SoundManager* s = Sound()) s->StopAllSounds();
    if (asyncOp) asyncOp->allowSceneActivation = true;
    else Log::Debug("StartCinematicManager", "the school is not loading: nothing to activate");
}
