#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The persistent music switch: the menu playlist on the menus, no playlist music in the game, and
// the mixer's normal or paused state. Lives in the configuration scene and survives every load.
class MusicManager : public Behaviour {
public:
    static inline InstanceSlot<MusicManager> instance;

    // Mixer snapshots of the sound manager's library (scene data).
    std::string musicNormalSnapshot = "MusicNormal";
    std::string musicPausedSnapshot = "MusicPaused";
    std::string soundNormalSnapshot = "SoundNormal";
    std::string soundPausedSnapshot = "SoundPaused";

    // When the main menu or the play menu has loaded: every sound stops; the menu playlist starts
    // from its first song unless "music_mainmenu_01" is already playing.
    void OnMenuLoaded();
    // When the game scene has loaded: every sound stops and the game starts without playlist music.
    void OnGameLoaded();
    // The pause panel and the game-over screen: the mixer moves to the paused snapshots.
    void OnPaused();
    // The pause panel closing, and the in-game menu button: back to the normal snapshots.
    void OnContinue();
    void OnGameOver();

    void Awake() override;

private:
    static constexpr float kSnapshotSeconds = 0.2f;
};
