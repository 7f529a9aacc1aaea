#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

// SDL2_mixer on 32 channels and its music stream, playing the clip files of one folder. Clips are
// loaded on first use and kept. A missing file is a debug line (once per file), not an error.
// Everything runs on the main thread: channels are polled, no mixer callback is used.
class SdlAudioDevice : public AudioDevice {
public:
    // Null, with the reason in error, when SDL cannot open an output (on this machine SDL picks ALSA
    // and fails unless SDL_AUDIODRIVER=dummy).
    static std::unique_ptr<SdlAudioDevice> Open(const std::string& clipFolder, std::string& error);
    ~SdlAudioDevice() override;

    std::string name() const override;
    long PlayClip(const std::string& clip, bool loop) override;
    bool IsPlaying(long handle) const override;
    void SetGain(long handle, float gain, float pan) override;
    void SetPaused(long handle, bool paused) override;
    void Stop(long handle) override;
    bool PlayMusic(const std::string& clip) override;
    bool IsMusicPlaying() const override;
    void SetMusicGain(float gain) override;
    void SetMusicPaused(bool paused) override;
    void StopMusic() override;

private:
    static constexpr int kChannels = 32;
    explicit SdlAudioDevice(std::string clipFolder);
    // The channel of a live handle, or -1 when the handle's clip has ended or been replaced.
    int ChannelOf(long handle) const;
    std::string PathOf(const std::string& clip) const;
    bool Exists(const std::string& path);

    std::string clipFolder_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by path; null for a file that could not be loaded
    std::set<std::string> missing_;
    std::vector<long> channelHandles_;  // the handle now on each channel
    long nextHandle_ = 1;
    _Mix_Music* music_ = nullptr;
};
