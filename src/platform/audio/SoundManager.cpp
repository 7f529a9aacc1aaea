/*
 * Runs the game's voices, buses and playlist on an AudioDevice, keeping its own clock for when
 * each sound ends. The Play calls meet in Start, which copies what it needs from the library into
 * a shared SoundVoice and keeps that in voices_. OnLateFrame then advances fades and elapsed
 * times, ends voices and songs, and sends fresh gains to the device. Stopping only marks a voice
 * finished; the list drops it later. The playlist player holds indexes into library_, so they are
 * reset whenever the library is replaced.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
constexpr const char* kLog = "SoundManager";

// May give null for Auto if no device opens; the constructor that receives the pointer puts a
// silent device in its place.
std::unique_ptr<AudioDevice> MakeDevice(SoundManager::Device d) {
    if (d == SoundManager::Device::Auto) return AudioDevice::OpenDefault(SoundLibrary::DefaultClipFolder());
    return std::make_unique<SilentAudioDevice>();
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

SoundManager::SoundManager(Device device) : SoundManager(MakeDevice(device)) {}

SoundManager::SoundManager(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    // From here on device_ is never null, which is why the other methods call it without a check.
    if (!device_) device_ = std::make_unique<SilentAudioDevice>();
    Log::Debug(kLog, "sound device: " + device_->name());
}

SoundManager::~SoundManager() {
    // PlayingSound handles share these voices and can outlive the manager, so the back pointer is
    // cleared first. StopAllSounds empties the list, after which the voices could no longer be
    // reached from here.
    for (auto& v : voices_) v->owner = nullptr;
    StopAllSounds();
    StopPlaylist();
}

SoundManager* SoundManager::Instance() {
    Engine* e = Engine::Instance();
    return e ? e->facilities().sound : nullptr;
}

// ---- data ----

bool SoundManager::LoadLibrary(const std::string& path, std::string* error) {
    // Kept locally so that the fault is logged even when the caller passes no error string.
    // SetLibrary runs only after a successful read, so a bad file interrupts nothing that plays.
    std::string fault;
    auto lib = SoundLibrary::FromFile(path, fault);
    if (!lib) {
        Log::Error(kLog, fault);
        if (error) *error = fault;
        return false;
    }
    SetLibrary(std::move(*lib));
    return true;
}

void SoundManager::SetLibrary(SoundLibrary library) {
    // Everything stops before the data changes: player_ holds indexes into the old playlists,
    // which could name another song or run past the end of the new ones. Master volume, playlist
    // master volume and the listener's pause are kept.
    StopAllSounds();
    StopPlaylist();
    player_ = {};
    library_ = std::move(library);
    // The live buses start again from the library's volumes with mixer level 1, so earlier
    // SetBusVolume calls, fades and snapshots are forgotten.
    buses_.clear();
    for (auto& b : library_.buses) {
        BusState state;
        state.name = b.name;
        state.volume = b.volume;
        buses_.push_back(state);
    }
}

bool SoundManager::HasGroup(std::string_view group) const { return library_.FindGroup(group) != nullptr; }

float SoundManager::GroupVolume(std::string_view group) const {
    const SoundLibrary::Group* g = library_.FindGroup(group);
    return g ? g->volume : 0.0f;
}

// ---- voices ----

PlayingSound SoundManager::PlaySound(const std::string& group, float volume) {
    return Start(group, volume, SoundVoice::Placement::TwoD, {}, nullptr);
}

PlayingSound SoundManager::PlaySound3DAtPoint(const std::string& group, const Vector3& point, float volume) {
    return Start(group, volume, SoundVoice::Placement::AtPoint, point, nullptr);
}

PlayingSound SoundManager::PlaySound3DAtTransform(const std::string& group, Transform& source, float volume) {
    return Start(group, volume, SoundVoice::Placement::AtPoint, source.position(), &source);
}

PlayingSound SoundManager::PlaySound3DFollowTransform(const std::string& group, Transform& source, float volume) {
    return Start(group, volume, SoundVoice::Placement::Following, source.position(), &source);
}

// Common path of the four Play calls. The voice gets copies of the group's settings, so nothing in
// it points into library_. A voice is made and timed even when the device plays no clip.
PlayingSound SoundManager::Start(const std::string& group, float volume, SoundVoice::Placement placement,
                                 const Vector3& point, Transform* source) {
    const SoundLibrary::Group* g = library_.FindGroup(group);
    if (!g) {
        Log::Debug(kLog, "no sound group " + Quoted(group));
        return {};
    }
    size_t pick = 0;
    // The generator advances only for groups with a real choice. Unsigned arithmetic wraps, and
    // the low 8 bits are dropped because they repeat quickly in this kind of generator: the lowest
    // simply alternates. With a 32-bit unsigned the first draw from 12345 gives 87628868, shifted
    // 342300, so three variations yield index 0.
    if (g->variations.size() > 1) {
        rng_ = rng_ * 1664525u + 1013904223u;
        pick = (rng_ >> 8) % g->variations.size();
    }
    const SoundLibrary::Variation& var = g->variations[pick];

    auto v = std::make_shared<SoundVoice>();
    v->owner = this;
    v->group = g->name;
    v->variation = var.name;
    v->bus = g->bus;
    // A negative request counts as 0; there is no upper limit. Asking 0.5 of a group at 0.8 and a
    // variation at 0.5 gives 0.2. Bus, master and distance are left out here because AudibleVolume
    // applies them anew each time.
    v->volume = std::max(0.0f, volume) * g->volume * var.volume;
    v->placement = placement;
    v->position = point;
    if (source) v->source = source->gameObject();
    v->minDistance = g->minDistance;
    v->maxDistance = g->maxDistance;
    v->loop = g->loop;
    v->duration = var.duration;
    v->channel = device_->PlayClip(var.clip, g->loop);
    // A negative channel means the device plays nothing for this voice. Otherwise gain and pause
    // are set at once, so the clip does not sound at a wrong level, or during a listener pause,
    // until the next OnLateFrame.
    if (v->channel >= 0) {
        float pan = 0.0f;
        float gain = AudibleVolume(*v, &pan);
        device_->SetGain(v->channel, gain, pan);
        if (listenerPaused_) device_->SetPaused(v->channel, true);
    }
    voices_.push_back(v);
    return PlayingSound(v);
}

// Safe to repeat: the device is told at most once per voice. The voice stays in voices_, so
// callers may stop voices while looping over the list.
void SoundManager::StopVoice(SoundVoice& v) {
    if (v.finished) return;
    v.finished = true;
    if (v.channel >= 0) device_->Stop(v.channel);
}

void SoundManager::SetVoicePaused(SoundVoice& v, bool paused) {
    if (v.finished || v.paused == paused) return;
    v.paused = paused;
    // The channel is silent if either pause holds. Resuming a voice while the listener is paused
    // changes only its own flag; SetListenerPaused(false) then lets the channel run.
    if (v.channel >= 0) device_->SetPaused(v.channel, paused || listenerPaused_);
}

bool SoundManager::IsSoundGroupPlaying(std::string_view group) const {
    for (auto& v : voices_)
        if (!v->finished && SoundLibrary::SameName(v->group, group)) return true;
    return false;
}

std::vector<PlayingSound> SoundManager::PlayingVoices() const {
    std::vector<PlayingSound> out;
    for (auto& v : voices_)
        if (!v->finished) out.emplace_back(v);
    return out;
}

void SoundManager::StopAllSounds() {
    for (auto& v : voices_) StopVoice(*v);
    voices_.clear();
}

void SoundManager::StopAllOfSound(std::string_view group) {
    for (auto& v : voices_)
        if (SoundLibrary::SameName(v->group, group)) StopVoice(*v);
}

void SoundManager::FadeOutAllOfSound(std::string_view group, float seconds) {
    for (auto& v : voices_)
        if (!v->finished && SoundLibrary::SameName(v->group, group)) PlayingSound(v).FadeOutAndStop(seconds);
}

// Compares game objects rather than transforms. Sounds from PlaySound and PlaySound3DAtPoint were
// given no source object, so they are not reached here.
void SoundManager::StopSoundsOfTransform(const Transform& source, std::string_view group) {
    const GameObject* go = source.gameObject();
    for (auto& v : voices_)
        if (v->source.get() == go && (group.empty() || SoundLibrary::SameName(v->group, group))) StopVoice(*v);
}

// ---- buses and volumes ----

SoundManager::BusState* SoundManager::FindBus(std::string_view bus) {
    for (auto& b : buses_)
        if (SoundLibrary::SameName(b.name, bus)) return &b;
    return nullptr;
}

const SoundManager::BusState* SoundManager::FindBus(std::string_view bus) const {
    // The cast is harmless because the other overload only searches and changes nothing.
    return const_cast<SoundManager*>(this)->FindBus(bus);
}

bool SoundManager::HasBus(std::string_view bus) const { return FindBus(bus) != nullptr; }

float SoundManager::BusVolume(std::string_view bus) const {
    const BusState* b = FindBus(bus);
    return b ? b->volume : 0.0f;
}

void SoundManager::SetBusVolume(std::string_view bus, float volume) {
    BusState* b = FindBus(bus);
    if (!b) {
        Log::Debug(kLog, "no bus " + Quoted(bus));
        return;
    }
    // A running fade would overwrite the new volume in the next OnLateFrame, so it is ended first.
    b->volumeFade.active = false;
    b->volume = std::max(0.0f, volume);
}

void SoundManager::FadeBusToVolume(std::string_view bus, float volume, float seconds) {
    BusState* b = FindBus(bus);
    if (!b) {
        Log::Debug(kLog, "no bus " + Quoted(bus));
        return;
    }
    if (seconds <= 0.0f) {
        SetBusVolume(bus, volume);
        return;
    }
    // Starts from the volume reached so far, so a new fade begun in the middle of another
    // continues without a jump.
    b->volumeFade.Start(b->volume, std::max(0.0f, volume), seconds);
}

float SoundManager::BusMixerLevel(std::string_view bus) const {
    const BusState* b = FindBus(bus);
    return b ? b->mixerLevel : 0.0f;
}

// Unlike BusVolume, which reports 0 for an unknown bus, this gives 1, so a voice or playlist with
// no bus, or one not in the list, still sounds.
float SoundManager::BusFactor(std::string_view bus) const {
    if (bus.empty()) return 1.0f;
    const BusState* b = FindBus(bus);
    return b ? b->volume * b->mixerLevel : 1.0f;
}

void SoundManager::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

float SoundManager::AudibleVolume(const SoundVoice& v, float* pan) const {
    float distanceFactor = 1.0f;
    if (pan) *pan = 0.0f;
    const GameObject* listener = listener_.get();
    if (v.placement != SoundVoice::Placement::TwoD && listener) {
        Vector3 d = v.position - listener->transform().position();
        float dist = d.magnitude();
        // Falls off linearly: with limits 1 and 25, a distance of 13 gives 1 - 12/24 = 0.5.
        // Testing the far limit first means the division is reached only when dist lies strictly
        // between the two, so the divisor is positive even if the library sets both limits equal.
        if (dist >= v.maxDistance) distanceFactor = 0.0f;
        else if (dist > v.minDistance) distanceFactor = 1.0f - (dist - v.minDistance) / (v.maxDistance - v.minDistance);
        // The pan is the share of the direction that points to the listener's right: 1 fully
        // right, -1 fully left, 0 straight ahead or behind. A source almost on the listener has no
        // usable direction and stays centred.
        if (pan && dist > 1e-4f) *pan = std::clamp(Vector3::Dot(d / dist, listener->transform().right()), -1.0f, 1.0f);
    }
    return v.volume * BusFactor(v.bus) * masterVolume_ * distanceFactor;
}

// ---- playlists ----

bool SoundManager::ChangePlaylistByName(std::string_view playlist) {
    const SoundLibrary::Playlist* p = library_.FindPlaylist(playlist);
    if (!p) {
        Log::Debug(kLog, "no playlist " + Quoted(playlist));
        return false;
    }
    // FindPlaylist points into library_.playlists, so subtracting the start of the array gives the
    // index.
    int index = static_cast<int>(p - library_.playlists.data());
    // Choosing the current playlist again leaves its song running. Choosing another stops the
    // music and starts nothing; PlayFirstSong or PlayNextSong must follow.
    if (index == player_.playlist) return true;
    StopPlaylist();
    player_.playlist = index;
    Log::Debug(kLog, "playlist " + Quoted(p->name));
    return true;
}

void SoundManager::PlayFirstSong() {
    if (player_.playlist < 0) {
        Log::Debug(kLog, "no playlist chosen");
        return;
    }
    StartSong(0);
}

void SoundManager::PlayNextSong() {
    if (player_.playlist < 0) {
        Log::Debug(kLog, "no playlist chosen");
        return;
    }
    int count = static_cast<int>(library_.playlists[static_cast<size_t>(player_.playlist)].songs.size());
    // With no song playing, song is -1 and the first one starts. After the last it wraps to the
    // first even when the playlist does not repeat; the repeat flag matters only in OnSongEnded.
    StartSong((player_.song + 1) % count);
}

// Keeps the chosen playlist, so PlayFirstSong can start it again without another
// ChangePlaylistByName.
void SoundManager::StopPlaylist() {
    if (player_.onDevice) device_->StopMusic();
    player_.onDevice = false;
    player_.playing = false;
    player_.song = -1;
    player_.elapsed = 0.0f;
}

// Needs a chosen playlist and an index within its songs. The player's state is set before the gain
// is asked for, because playlistAudibleVolume returns 0 while playing is false. If the device
// cannot play the clip, the song still runs on elapsed time.
void SoundManager::StartSong(int index) {
    if (player_.onDevice) device_->StopMusic();
    const SoundLibrary::Song& song = library_.playlists[static_cast<size_t>(player_.playlist)].songs[static_cast<size_t>(index)];
    player_.song = index;
    player_.playing = true;
    player_.elapsed = 0.0f;
    player_.onDevice = device_->PlayMusic(song.clip);
    if (player_.onDevice) {
        device_->SetMusicGain(playlistAudibleVolume());
        if (MusicFrozen()) device_->SetMusicPaused(true);
    }
    Log::Debug(kLog, "song " + Quoted(song.name));
}

void SoundManager::OnSongEnded() {
    const SoundLibrary::Playlist& p = library_.playlists[static_cast<size_t>(player_.playlist)];
    int next = player_.song + 1;
    // In a list of three, the end of song 2 gives next = 3: the player stops, or goes back to 0
    // when the playlist repeats.
    if (next >= static_cast<int>(p.songs.size())) {
        if (!p.repeat) {
            StopPlaylist();
            return;
        }
        next = 0;
    }
    StartSong(next);
}

std::string SoundManager::currentPlaylistName() const {
    return player_.playlist >= 0 ? library_.playlists[static_cast<size_t>(player_.playlist)].name : std::string();
}

std::string SoundManager::currentSongName() const {
    if (!player_.playing) return {};
    return library_.playlists[static_cast<size_t>(player_.playlist)].songs[static_cast<size_t>(player_.song)].name;
}

bool SoundManager::IsSongPlaying(std::string_view song) const {
    return player_.playing && SoundLibrary::SameName(currentSongName(), song);
}

void SoundManager::SetPlaylistMasterVolume(float volume) { playlistMasterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

float SoundManager::playlistAudibleVolume() const {
    if (!player_.playing) return 0.0f;
    const SoundLibrary::Song& song =
        library_.playlists[static_cast<size_t>(player_.playlist)].songs[static_cast<size_t>(player_.song)];
    return song.volume * playlistMasterVolume_ * BusFactor(library_.playlistBus);
}

bool SoundManager::MusicFrozen() const { return listenerPaused_ && !library_.playlistIgnoresListenerPause; }

// ---- mixer and listener ----

bool SoundManager::TransitionToSnapshot(std::string_view snapshot, float seconds) {
    const SoundLibrary::Snapshot* s = library_.FindSnapshot(snapshot);
    if (!s) {
        Log::Debug(kLog, "no mixer snapshot " + Quoted(snapshot));
        return false;
    }
    // Buses the snapshot does not name keep their level, and names without a live bus are skipped.
    // Only mixerLevel moves, so volumes set through SetBusVolume are untouched.
    for (auto& [busName, level] : s->levels) {
        BusState* b = FindBus(busName);
        if (!b) continue;
        if (seconds <= 0.0f) {
            b->mixerFade.active = false;
            b->mixerLevel = level;
        } else {
            b->mixerFade.Start(b->mixerLevel, level, seconds);
        }
    }
    return true;
}

void SoundManager::SetListener(Transform* listener) {
    listener_ = listener ? Ref<GameObject>(listener->gameObject()) : Ref<GameObject>();
}

void SoundManager::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    // A voice paused on its own stays paused when the listener resumes.
    for (auto& v : voices_)
        if (!v->finished && v->channel >= 0) device_->SetPaused(v->channel, paused || v->paused);
    if (player_.onDevice && !library_.playlistIgnoresListenerPause) device_->SetMusicPaused(paused);
}

// ---- the frame ----

void SoundManager::OnLateFrame(float, float unscaledDt) {
    const float step = unscaledDt;
    // Buses move first so that the gains sent below already use this frame's levels.
    for (auto& b : buses_) {
        b.volumeFade.Step(step, b.volume);
        b.mixerFade.Step(step, b.mixerLevel);
    }

    // Stopping a voice only marks it; the list is pruned after the pass.
    for (auto& v : voices_) {
        if (v->finished) continue;
        if (v->placement == SoundVoice::Placement::Following) {
            if (GameObject* go = v->source.get()) {
                // Done even while paused, so a voice resumes at the object's present place.
                v->position = go->transform().position();
            } else {
                Log::Debug(kLog, Quoted(v->group) + " stops: the object it followed is gone");
                StopVoice(*v);
                continue;
            }
        }
        if (!v->paused && !listenerPaused_) {
            // Step must stay the first operand: it advances the fade, and fades that do not end in
            // a stop need it too.
            if (v->fade.Step(step, v->volume) && v->stopAfterFade) {
                StopVoice(*v);
                continue;
            }
            v->elapsed += step;
            // A voice lasts its clip's length in the game's own time, on the device as well: what the game
            // does when a sound ends (a nun who hums only when no hum is playing) must not hang on how fast
            // the machine runs its frames. The device's clip stops with it.
            if (!v->loop && v->elapsed >= v->duration - 1e-5f) {
                StopVoice(*v);
                continue;
            }
        }
        if (v->channel >= 0) {
            // A loop has no end by time, so it ends here once the device no longer plays its
            // channel. It is marked directly, since there is nothing left to stop.
            if (v->loop && !device_->IsPlaying(v->channel)) {
                v->finished = true;
                continue;
            }
            float pan = 0.0f;
            float gain = AudibleVolume(*v, &pan);
            device_->SetGain(v->channel, gain, pan);
        }
    }
    // Handles still holding a dropped voice keep it alive and see it as finished.
    std::erase_if(voices_, [](auto& v) { return v->finished; });

    if (player_.playing && !MusicFrozen()) {
        player_.elapsed += step;
        // A song, too, ends after its length in the game's time, whether the device plays it or not.
        const SoundLibrary::Song& song =
            library_.playlists[static_cast<size_t>(player_.playlist)].songs[static_cast<size_t>(player_.song)];
        if (player_.elapsed >= song.duration - 1e-5f) OnSongEnded();
    }
    // playing is tested again because OnSongEnded may have stopped the playlist or begun another
    // song. Setting the gain each frame makes bus fades and volume changes audible in the music.
    if (player_.playing && player_.onDevice) device_->SetMusicGain(playlistAudibleVolume());
}
