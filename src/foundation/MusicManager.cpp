/*
 * Chooses the playlist when a scene has loaded and the mixer snapshots when play pauses or
 * resumes. The handlers that use sound fetch the sound manager anew on each call and do nothing
 * when there is none.
 */
#include "foundation/MusicManager.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// May return null after logging it, so callers must check the result.
SoundManager* Sound() {
    SoundManager* s = SoundManager::Instance();
    if (!s) Log::Debug("MusicManager", "no sound manager");
    return s;
}
}  // namespace

void MusicManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void MusicManager::OnMenuLoaded() {
    SoundManager* sound = Sound();
    if (!sound) return;
    sound->StopAllSounds();
    // Leaves a song that is still playing alone, so going from one menu to another does not
    // restart it.
    if (sound->IsSongPlaying("music_mainmenu_01")) return;
    sound->ChangePlaylistByName("Menu Music");
    sound->PlayFirstSong();
}

void MusicManager::OnGameLoaded() {
    SoundManager* sound = Sound();
    if (!sound) return;
    sound->StopAllSounds();
    sound->ChangePlaylistByName("Game Music");
    // Comes after the playlist change, so that "Game Music" is the selected playlist when playback
    // is stopped.
    sound->StopPlaylist();
}

void MusicManager::OnPaused() {
    SoundManager* sound = Sound();
    if (!sound) return;
    sound->TransitionToSnapshot(musicPausedSnapshot, kSnapshotSeconds);
    sound->TransitionToSnapshot(soundPausedSnapshot, kSnapshotSeconds);
}

void MusicManager::OnContinue() {
    SoundManager* sound = Sound();
    if (!sound) return;
    sound->TransitionToSnapshot(musicNormalSnapshot, kSnapshotSeconds);
    sound->TransitionToSnapshot(soundNormalSnapshot, kSnapshotSeconds);
}

void MusicManager::OnGameOver() {}
