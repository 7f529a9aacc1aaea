#pragma once
#include <memory>
#include <string>

// Where the sound manager's voices are heard. A channel handle stands for one clip playing; it is
// never reused, so a handle kept past the clip's end reads as not playing. The sound manager does
// the mixing model (volumes, fades, buses, snapshots, 3D attenuation) itself and hands the device
// a final gain and pan, so the model is the same whatever the device.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string name() const = 0;

    // Starts the clip file, a name under the device's clip folder. Returns a handle, or -1 when it
    // plays nothing (a silent device, a missing file, no free channel). Either way the voice lasts for
    // its table duration in the game's time; the device only makes it heard.
    virtual long PlayClip(const std::string& clip, bool loop) = 0;
    virtual bool IsPlaying(long handle) const = 0;
    // gain 0..1; pan -1 (left) .. 1 (right).
    virtual void SetGain(long handle, float gain, float pan) = 0;
    virtual void SetPaused(long handle, bool paused) = 0;
    virtual void Stop(long handle) = 0;

    // The one music stream of the playlist player. PlayMusic returns false when it plays nothing.
    virtual bool PlayMusic(const std::string& clip) = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicGain(float gain) = 0;
    virtual void SetMusicPaused(bool paused) = 0;
    virtual void StopMusic() = 0;

    // The SDL2_mixer device on the clips folder, or the silent device when SDL cannot open one
    // (with a debug line saying why).
    static std::unique_ptr<AudioDevice> OpenDefault(const std::string& clipFolder);
};
