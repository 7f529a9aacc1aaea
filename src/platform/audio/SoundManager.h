#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayingSound.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundRamp.h"
#include "platform/audio/SoundVoice.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Transform;

// The sound manager: sound groups played by name (2D, 3D at a point, following an object), buses,
// master volume, one playlist player, mixer snapshots, and the listener's pause. One per engine:
// the runtime owns it, in the engine's sound slot, and the game reaches it through Instance().
//
// Its clock is unscaled time, advanced after LateUpdate: the time scale does not slow sounds, the
// listener's pause does. While the listener is paused voices and their fades stand still (the
// playlist goes on when the library says so); bus fades and snapshot transitions always run.
// A voice whose variation plays no clip on the device lasts for the variation's duration (for ever
// when its group loops), so the model is the same headless and with a sound card.
class SoundManager : public EngineSystem {
public:
    enum class Device { Silent, Auto };  // Auto: SDL2_mixer on assets/audio/clips, else silent

    explicit SoundManager(Device device = Device::Silent);
    explicit SoundManager(std::unique_ptr<AudioDevice> device);
    ~SoundManager() override;
    // The sound manager of the running engine, or null.
    static SoundManager* Instance();

    // Data. LoadLibrary reads a sounds file (SoundLibrary::DefaultPath() for the game's); on a fault
    // it keeps what it had, logs the fault as an error and returns false with it in error.
    bool LoadLibrary(const std::string& path, std::string* error = nullptr);
    // Replaces every group, bus, playlist and snapshot; stops what plays.
    void SetLibrary(SoundLibrary library);
    const SoundLibrary& library() const { return library_; }
    bool HasGroup(std::string_view group) const;
    // The group's volume from the library (0 for an unknown group).
    float GroupVolume(std::string_view group) const;
    const AudioDevice& device() const { return *device_; }

    // Voices. The volume given multiplies the group's and the variation's. An unknown group plays
    // nothing (a debug line) and gives an empty handle.
    PlayingSound PlaySound(const std::string& group, float volume = 1.0f);
    PlayingSound PlaySound3DAtPoint(const std::string& group, const Vector3& point, float volume = 1.0f);
    // At the object's position now; the object is remembered for StopSoundsOfTransform.
    PlayingSound PlaySound3DAtTransform(const std::string& group, Transform& source, float volume = 1.0f);
    // Follows the object; the voice stops if the object is destroyed.
    PlayingSound PlaySound3DFollowTransform(const std::string& group, Transform& source, float volume = 1.0f);
    bool IsSoundGroupPlaying(std::string_view group) const;
    std::vector<PlayingSound> PlayingVoices() const;
    void StopAllSounds();
    void StopAllOfSound(std::string_view group);
    void FadeOutAllOfSound(std::string_view group, float seconds);
    // Voices played at or following the object; of one group, or all when group is empty.
    void StopSoundsOfTransform(const Transform& source, std::string_view group = {});

    // Buses, by name without regard to case. A voice sounds at its bus's volume times the bus's
    // mixer level (set by snapshots) times the master volume.
    bool HasBus(std::string_view bus) const;
    float BusVolume(std::string_view bus) const;
    void SetBusVolume(std::string_view bus, float volume);
    void FadeBusToVolume(std::string_view bus, float volume, float seconds);
    float BusMixerLevel(std::string_view bus) const;
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // The playlist player.
    bool ChangePlaylistByName(std::string_view playlist);
    void PlayFirstSong();
    void PlayNextSong();
    void StopPlaylist();
    // Empty while no playlist is chosen / no song plays.
    std::string currentPlaylistName() const;
    std::string currentSongName() const;
    bool IsSongPlaying(std::string_view song) const;
    // Seconds into the current song (0 while none plays).
    float currentSongTime() const { return player_.playing ? player_.elapsed : 0.0f; }
    float playlistMasterVolume() const { return playlistMasterVolume_; }
    void SetPlaylistMasterVolume(float volume);
    // What the listener hears of the song now: song volume x playlist master x its bus's levels.
    float playlistAudibleVolume() const;

    // Mixer snapshots: each moves the mixer levels of the buses it names to its own over seconds.
    bool TransitionToSnapshot(std::string_view snapshot, float seconds);

    // The listener: where 3D voices are heard from (none: every voice at full level, centred).
    void SetListener(Transform* listener);
    void SetListenerPaused(bool paused);
    bool listenerPaused() const { return listenerPaused_; }

    // Engine phase: after LateUpdate, every frame.
    void OnLateFrame(float dt, float unscaledDt) override;

private:
    friend class PlayingSound;
    struct BusState {
        std::string name;
        float volume = 1.0f;
        SoundRamp volumeFade;
        float mixerLevel = 1.0f;
        SoundRamp mixerFade;
    };
    struct PlayerState {
        int playlist = -1;  // index in the library
        int song = -1;
        bool playing = false;
        bool onDevice = false;
        float elapsed = 0.0f;
    };

    PlayingSound Start(const std::string& group, float volume, SoundVoice::Placement placement, const Vector3& point, Transform* source);
    void StopVoice(SoundVoice& v);
    void SetVoicePaused(SoundVoice& v, bool paused);
    float AudibleVolume(const SoundVoice& v, float* pan = nullptr) const;
    float BusFactor(std::string_view bus) const;
    BusState* FindBus(std::string_view bus);
    const BusState* FindBus(std::string_view bus) const;
    void StartSong(int index);
    void OnSongEnded();
    bool MusicFrozen() const;

    std::unique_ptr<AudioDevice> device_;
    SoundLibrary library_;
    std::vector<BusState> buses_;
    std::vector<std::shared_ptr<SoundVoice>> voices_;
    PlayerState player_;
    Ref<GameObject> listener_;
    float masterVolume_ = 1.0f;
    float playlistMasterVolume_ = 1.0f;
    bool listenerPaused_ = false;
    unsigned rng_ = 12345u;  // variation choice; apart from the game's Random
};
