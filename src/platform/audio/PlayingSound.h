#pragma once
#include <memory>
#include <string>

struct SoundVoice;

// A handle to a voice the sound manager started: its group, its acting variation and its volume,
// with the operations on it. It stays valid after the voice ends (IsPlaying() is then false and the
// operations do nothing); a default handle refers to no voice.
class PlayingSound {
public:
    PlayingSound() = default;
    explicit PlayingSound(std::shared_ptr<SoundVoice> voice) : voice_(std::move(voice)) {}

    // Refers to a voice, playing or ended.
    explicit operator bool() const { return voice_ != nullptr; }
    bool operator==(const PlayingSound& o) const { return voice_ == o.voice_; }

    const std::string& group() const;
    const std::string& variation() const;
    const std::string& bus() const;
    // The voice's own level (before bus, mixer, master volume and distance).
    float volume() const;
    // Until it ends or is stopped; a paused voice is still playing.
    bool IsPlaying() const;
    bool IsPaused() const;
    // What the listener hears of it now: volume x bus x mixer level x master volume x distance.
    float audibleVolume() const;

    void Stop();
    void SetVolume(float volume);
    // Moves the voice's level to volume over seconds (at once for 0).
    void FadeTo(float volume, float seconds);
    void FadeOutAndStop(float seconds);
    void Pause();
    void Unpause();

private:
    SoundVoice* Live() const;
    std::shared_ptr<SoundVoice> voice_;
};
