/*
 * Counts how much of the zone the player is in and turns that count into fades of one looping
 * sound. Own triggers and child zones both end in ChangeZoneCount, which starts a fade-in or a
 * fade-out. Each fade sets the state and arms a timer, and the timer's handler completes the
 * change only if the state still matches.
 */
#include "foundation/CustomAmbientAudio.h"

#include "foundation/CustomAmbientAudioZone.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "screens/PauseController.h"

namespace {
constexpr const char* kLog = "CustomAmbientAudio";
constexpr int kOwnTriggerWeight = 2;
constexpr int kChildZoneWeight = 1;

bool IsPlayer(const Collider* other) { return other && other->CompareTag("Player"); }
}  // namespace

void CustomAmbientAudio::Start() {
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->isKinematic = true;
    for (BoxCollider* box : gameObject()->GetComponents<BoxCollider>()) box->isTrigger = true;
    _state = AmbientSoundState::NONE;
    // Child zones report to their main, so they are tied to this object here; inactive ones are
    // included.
    for (CustomAmbientAudioZone* zone : gameObject()->GetComponentsInChildren<CustomAmbientAudioZone>(true))
        zone->main = this;
}

void CustomAmbientAudio::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other)) ChangeZoneCount(kOwnTriggerWeight);
}

void CustomAmbientAudio::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) ChangeZoneCount(-kOwnTriggerWeight);
}

void CustomAmbientAudio::OnEnterZone() { ChangeZoneCount(kChildZoneWeight); }
void CustomAmbientAudio::OnExitZone() { ChangeZoneCount(-kChildZoneWeight); }

// Entering and leaving must use equal weights, or the count would not return to 0. Example: in a
// child zone 1, then also in an own trigger 3, then out of the child zone 2, so the sound plays
// on.
void CustomAmbientAudio::ChangeZoneCount(int delta) {
    zoneCount += delta;
    if (zoneCount == 0) {
        FadeOut();
        return;
    }
    // A fade-in under way is left alone, so a second part entered meanwhile does not restart it.
    if (_state == AmbientSoundState::FADE_IN) return;
    StartAmbience();
}

// A voice still fading out is the group playing: it is faded back in, not started again.
void CustomAmbientAudio::StartAmbience() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) Log::Debug(kLog, "no sound manager");
    else if (!sound->IsSoundGroupPlaying(ambient_sound_name)) currentSound = sound->PlaySound(ambient_sound_name, 0.0f);
    // Runs without a sound manager too, so the state still advances. A newly started sound is at
    // volume 0 until this fade raises it.
    FadeIn();
}

void CustomAmbientAudio::FadeIn() {
    _state = AmbientSoundState::FADE_IN;
    if (currentSound) {
        SoundManager* sound = SoundManager::Instance();
        float groupVolume = sound ? sound->GroupVolume(ambient_sound_name) : 1.0f;
        // The slider scales the group's volume: 0.8 with the slider at 0.5 fades to 0.4.
        currentSound.FadeTo(Mathf::Lerp(0.0f, groupVolume, SoundSliderValue()), fadeInTime);
    }
    Rearm("OnFadeInFinished", fadeInTime, [this] { OnFadeInFinished(); });
}

void CustomAmbientAudio::FadeOut() {
    _state = AmbientSoundState::FADE_OUT;
    if (currentSound) currentSound.FadeTo(0.0f, fadeOutTime);
    Rearm("OnFadeOutFinished", fadeOutTime, [this] { OnFadeOutFinished(); });
}

void CustomAmbientAudio::OnFadeInFinished() {
    if (_state == AmbientSoundState::FADE_IN) _state = AmbientSoundState::PLAYING;
}

void CustomAmbientAudio::OnFadeOutFinished() {
    // If the player came back during the fade-out, the state is no longer FADE_OUT and the sound
    // must not be stopped.
    if (_state != AmbientSoundState::FADE_OUT) return;
    _state = AmbientSoundState::NONE;
    currentSound.Stop();
}

float CustomAmbientAudio::SoundSliderValue() {
    PauseController* pause = PauseController::instance;
    return pause && pause->soundSlider ? pause->soundSlider->value() : 1.0f;
}
