/*
 * Plays clips and one music stream through SDL_mixer. Open brings the library up and the
 * destructor takes it down in reverse. PlayClip loads a clip once, starts it on a free channel and
 * records a fresh handle for that channel; the other channel calls look the handle up again
 * through ChannelOf. A handle whose channel has since been given to another clip is no longer
 * found, so late calls on it do nothing.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "AudioDevice";

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128. The clamp keeps the
// result within a byte.
Uint8 ToByte(float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
int ToMixVolume(float gain) { return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// ALSA writes its own lines to standard error when it finds no card (eight at every start); the
// game says it in one line of its own instead (AudioDevice::OpenDefault). SDL loads the same
// libasound, so the handler set here is the one its ALSA driver meets.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::string& clipFolder, std::string& error) {
    // Set before SDL starts its audio, since that is when ALSA looks for a card and would print.
    snd_lib_error_set_handler(QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        // Undoes the steps that succeeded, so a failed Open leaves the audio subsystem released.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(clipFolder));
}

SdlAudioDevice::SdlAudioDevice(std::string clipFolder)
    : clipFolder_(std::move(clipFolder)), channelHandles_(kChannels, 0) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Channels and music must be stopped before their data is freed, and the chunks freed before
    // the mixer closes.
    Mix_HaltChannel(-1);
    StopMusic();
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL2_mixer (") + (driver ? driver : "?") + ")";
}

std::string SdlAudioDevice::PathOf(const std::string& clip) const { return clipFolder_ + "/" + clip; }

bool SdlAudioDevice::Exists(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return true;
    if (missing_.insert(path).second) Log::Debug(kLog, "no clip file " + path);
    return false;
}

long SdlAudioDevice::PlayClip(const std::string& clip, bool loop) {
    std::string path = PathOf(clip);
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = nullptr;
        if (Exists(path)) {
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) Log::Error(kLog, path + " cannot be decoded: " + Mix_GetError());
        }
        // A null chunk is stored as well, so a missing or undecodable file is tried once and later
        // calls return -1 straight away.
        it = chunks_.emplace(path, chunk).first;
    }
    if (!it->second) return -1;
    // Channel -1 asks for the first free one. The loop count is the number of repeats after the
    // first pass: -1 repeats without end, 0 plays once.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Debug(kLog, "no free channel for " + clip);
        if (channel >= 0) Mix_HaltChannel(channel);
        return -1;
    }
    Mix_Volume(channel, 0);  // silent until the sound manager sets its gain, later in the same frame
    Mix_SetPanning(channel, 255, 255);
    long handle = nextHandle_++;
    // Overwrites the handle of the clip that last used this channel, which makes that older handle
    // read as not playing.
    channelHandles_[static_cast<size_t>(channel)] = handle;
    return handle;
}

int SdlAudioDevice::ChannelOf(long handle) const {
    // Channels without a clip hold 0, so a handle of 0 would match one of them; -1 is what
    // PlayClip returns on failure.
    if (handle <= 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelHandles_[static_cast<size_t>(c)] == handle) return c;
    return -1;
}

bool SdlAudioDevice::IsPlaying(long handle) const {
    int c = ChannelOf(handle);
    // A clip that ran out keeps its handle in the table until the channel is reused, so the mixer
    // has to be asked too.
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioDevice::SetGain(long handle, float gain, float pan) {
    int c = ChannelOf(handle);
    if (c < 0) return;
    Mix_Volume(c, ToMixVolume(gain));
    // Constant level at the centre; one side fades out as the sound moves to the other.
    Mix_SetPanning(c, ToByte(1.0f - std::max(pan, 0.0f)), ToByte(1.0f + std::min(pan, 0.0f)));
}

void SdlAudioDevice::SetPaused(long handle, bool paused) {
    int c = ChannelOf(handle);
    if (c < 0) return;
    if (paused) Mix_Pause(c);
    else Mix_Resume(c);
}

void SdlAudioDevice::Stop(long handle) {
    int c = ChannelOf(handle);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelHandles_[static_cast<size_t>(c)] = 0;
}

bool SdlAudioDevice::PlayMusic(const std::string& clip) {
    // The old piece ends first, even if the new one then turns out to be missing or undecodable.
    StopMusic();
    std::string path = PathOf(clip);
    if (!Exists(path)) return false;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        Log::Error(kLog, path + " cannot be decoded: " + Mix_GetError());
        return false;
    }
    // Starts silent, like a clip, until SetMusicGain is called.
    Mix_VolumeMusic(0);
    if (Mix_PlayMusic(music_, 1) != 0) {
        Log::Debug(kLog, std::string("music did not start: ") + Mix_GetError());
        StopMusic();
        return false;
    }
    return true;
}

bool SdlAudioDevice::IsMusicPlaying() const { return music_ && Mix_PlayingMusic() != 0; }

void SdlAudioDevice::SetMusicGain(float gain) {
    if (music_) Mix_VolumeMusic(ToMixVolume(gain));
}

void SdlAudioDevice::SetMusicPaused(bool paused) {
    if (!music_) return;
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
}

// Does nothing without music, so PlayMusic and the destructor can call it freely. The music is
// halted before it is freed, and the null pointer turns the other music calls into no-ops.
void SdlAudioDevice::StopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}
