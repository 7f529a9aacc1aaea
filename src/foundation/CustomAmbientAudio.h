#pragma once
#include <string>

#include "platform/audio/PlayingSound.h"
#include "platform/core/Behaviour.h"

class Collider;

// A looping ambience that fades in while the player is inside its zone of the level and out once
// the player has left every part of it. The zone is this object's box triggers (each worth 2) and
// the CustomAmbientAudioZone triggers below it (each worth 1), so walking from one part into
// another never lets the count reach zero on the way.
class CustomAmbientAudio : public Behaviour {
public:
    enum class AmbientSoundState { NONE = 0, FADE_IN = 1, PLAYING = 2, FADE_OUT = 3 };

    // Tuning (scene data).
    std::string ambient_sound_name;  // the sound group to loop
    float fadeInTime = 2.0f;         // seconds
    float fadeOutTime = 2.0f;        // seconds

    // Run-time state.
    int zoneCount = 0;  // how much of the zone the player is in; signed, not clamped
    PlayingSound currentSound;

    AmbientSoundState state() const { return _state; }
    void SetState(AmbientSoundState s) { _state = s; }

    // A child zone's trigger: the player came in or went out.
    void OnEnterZone();
    void OnExitZone();

    // Timers armed by the fades.
    void OnFadeInFinished();
    void OnFadeOutFinished();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void ChangeZoneCount(int delta);
    void StartAmbience();
    void FadeIn();
    void FadeOut();
    // The pause panel's sound slider (0..1), 1 while there is no pause panel.
    static float SoundSliderValue();

    AmbientSoundState _state = AmbientSoundState::NONE;
};
