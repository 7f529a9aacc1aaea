/*
 * Drives the music manager through its menu, game, pause and continue handlers and checks the
 * effect on the real sound manager: which playlist and song play, which sounds stop, and where the
 * mixer levels end up. Advance moves the clock between calls, so song positions and mixer fades
 * can be measured.
 */
#include <gtest/gtest.h>

#include "foundation/MusicManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

namespace {

// The game's own sound library, so the playlist, song and snapshot names are checked against it.
class MusicManagerTest : public TestWorld {
protected:
    MusicManagerTest() {
        std::string error;
        // A failed load is reported with the loader's own message, which explains the later
        // failures it would cause.
        EXPECT_TRUE(sound.LoadLibrary(SoundLibrary::DefaultPath(), &error)) << error;
        music = Make("Managers")->AddComponent<MusicManager>();
    }
    // Reads the expected level from the library, so the tests hold when a snapshot is retuned. A
    // bus the snapshot does not list records a failure and returns -1.
    float SnapshotLevel(const std::string& snapshot, const std::string& bus) {
        for (auto& [name, level] : sound.library().FindSnapshot(snapshot)->levels)
            if (SoundLibrary::SameName(name, bus)) return level;
        ADD_FAILURE() << snapshot << " names no bus " << bus;
        return -1;
    }
    SoundManager& sound = runtime().sound();
    MusicManager* music = nullptr;
};

}  // namespace

TEST_F(MusicManagerTest, IsTheInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(MusicManager::instance, music);
    // Living in the persistent scene is what keeps the object when other scenes are loaded.
    EXPECT_EQ(music->gameObject()->scene(), engine().scenes().persistentScene());
}

TEST_F(MusicManagerTest, AMenuStopsTheSoundsAndStartsTheMenuPlaylist) {
    PlayingSound chase = sound.PlaySound("persecution_high");
    music->OnMenuLoaded();
    EXPECT_FALSE(chase.IsPlaying());
    EXPECT_EQ(sound.currentPlaylistName(), "Menu Music");
    EXPECT_TRUE(sound.IsSongPlaying("music_mainmenu_01"));
}

TEST_F(MusicManagerTest, TheMenuMusicGoesOnWithoutRestartingWhenTheNextMenuLoads) {
    music->OnMenuLoaded();
    Advance(3.0f);
    music->OnMenuLoaded();  // the play menu after the main menu
    EXPECT_TRUE(sound.IsSongPlaying("music_mainmenu_01"));
    // The position still reads 3 seconds, which tells a song that carried on from one restarted
    // under the same name.
    EXPECT_NEAR(sound.currentSongTime(), 3.0f, 0.05f);
}

TEST_F(MusicManagerTest, TheGameStartsWithoutPlaylistMusicAndTheMenuStartsItAgain) {
    music->OnMenuLoaded();
    PlayingSound stinger = sound.PlaySound("gameplay_stinger");
    Advance(3.0f);
    music->OnGameLoaded();
    EXPECT_FALSE(stinger.IsPlaying());
    EXPECT_EQ(sound.currentPlaylistName(), "Game Music");
    // The game playlist is selected but no song plays from it.
    EXPECT_EQ(sound.currentSongName(), "");

    music->OnMenuLoaded();
    EXPECT_TRUE(sound.IsSongPlaying("music_mainmenu_01"));
    // After a game the menu song begins from zero, unlike the move from menu to menu.
    EXPECT_FLOAT_EQ(sound.currentSongTime(), 0.0f);
}

TEST_F(MusicManagerTest, PauseAndContinueMoveTheMixerOverAFifthOfASecond) {
    music->OnPaused();
    Advance(0.1f);
    // Halfway through the 0.2 s fade the level must still be above its target, which rules out an
    // instant jump.
    EXPECT_GT(sound.BusMixerLevel("Music"), SnapshotLevel("MusicPaused", "Music"));
    Advance(0.1f);
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("Music"), SnapshotLevel("MusicPaused", "Music"));
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("SFX"), SnapshotLevel("SoundPaused", "SFX"));
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("Ambient"), SnapshotLevel("SoundPaused", "AMBIENT"));

    // The pause panel stops time and the listener; the mixer still moves back.
    engine().SetTimeScale(0.0f);
    // With time scale zero and the listener paused, the fade back completes only if it runs on
    // unscaled time.
    sound.SetListenerPaused(true);
    music->OnContinue();
    Advance(0.2f);
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("Music"), SnapshotLevel("MusicNormal", "Music"));
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("SFX"), SnapshotLevel("SoundNormal", "SFX"));
}

TEST_F(MusicManagerTest, WithoutASoundManagerItDoesNothing) {
    // The fixture's reference still reaches the manager after it is detached, so the test can
    // check that no song was started.
    runtime().Detach(Runtime::Facility::Sound);
    music->OnMenuLoaded();
    music->OnPaused();
    EXPECT_EQ(sound.currentSongName(), "");
    EXPECT_TRUE(Logged("[MusicManager] no sound manager"));
}
