#pragma once
#include "platform/audio/AudioDevice.h"

// Plays nothing: every voice lasts for its table duration. Used headless, in tests, and when no
// sound device can be opened.
class SilentAudioDevice : public AudioDevice {
public:
    std::string name() const override { return "silent"; }
    long PlayClip(const std::string&, bool) override { return -1; }
    bool IsPlaying(long) const override { return false; }
    void SetGain(long, float, float) override {}
    void SetPaused(long, bool) override {}
    void Stop(long) override {}
    bool PlayMusic(const std::string&) override { return false; }
    bool IsMusicPlaying() const override { return false; }
    void SetMusicGain(float) override {}
    void SetMusicPaused(bool) override {}
    void StopMusic() override {}
};
