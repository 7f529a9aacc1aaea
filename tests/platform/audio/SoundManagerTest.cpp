/*
 * Exercises SoundManager on a small library held in a string, with time moved by the test world
 * and not by the clock. The fixture loads that library into the runtime's manager; each test
 * starts voices or a playlist, advances some seconds and reads the state back through the
 * PlayingSound handles or the manager. Volumes are checked as products of the factors that apply,
 * and times stop a little before or after an end so that frame rounding does not matter. The
 * closing test builds its own runtime to see what a handle does once the manager is gone.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kLibrary = R"({
  "buses": [{"name": "SFX"}, {"name": "AMBIENT"}, {"name": "Music"}],
  "defaultBus": "SFX",
  "playlistBus": "Music",
  "groups": [
    {"name": "beep", "duration": 0.5, "volume": 0.8, "variations": [{"name": "beep_a", "volume": 0.5}]},
    {"name": "hum", "loop": true, "bus": "AMBIENT", "volume": 0.6},
    {"name": "step", "duration": 0.25, "minDistance": 1, "maxDistance": 11}
  ],
  "playlists": [
    {"name": "Menu Music", "songs": [{"name": "music_mainmenu_01", "duration": 10}, {"name": "menu_02", "duration": 5}]},
    {"name": "Game Music", "repeat": false, "songs": [{"name": "game_01", "duration": 4}]}
  ],
  "snapshots": [
    {"name": "Paused", "levels": {"SFX": 0.2, "music": 0.5}},
    {"name": "Normal", "levels": {"SFX": 1, "Music": 1}}
  ]
})";

class SoundManagerTest : public TestWorld {
protected:
    SoundManagerTest() {
        std::string error;
        auto lib = SoundLibrary::Parse(kLibrary, "test library", error);
        EXPECT_TRUE(lib) << error;
        // EXPECT_TRUE does not leave the constructor, so the library is tested again before it is
        // read.
        if (lib) sound.SetLibrary(*lib);
    }
    // Bound before the constructor's body runs, which is why the body can already use it.
    SoundManager& sound = runtime().sound();
};

}  // namespace

TEST_F(SoundManagerTest, IsTheEnginesSoundManager) { EXPECT_EQ(SoundManager::Instance(), &sound); }

TEST_F(SoundManagerTest, AVoiceTellsItsGroupVariationAndVolume) {
    PlayingSound v = sound.PlaySound("BEEP", 0.5f);
    ASSERT_TRUE(v);
    EXPECT_EQ(v.group(), "beep");
    EXPECT_EQ(v.variation(), "beep_a");
    EXPECT_EQ(v.bus(), "SFX");
    // 0.5 x 0.8 x 0.5 gives 0.2.
    EXPECT_FLOAT_EQ(v.volume(), 0.5f * 0.8f * 0.5f);  // asked x group x variation
    EXPECT_TRUE(v.IsPlaying());
    EXPECT_TRUE(sound.IsSoundGroupPlaying("Beep"));
    EXPECT_EQ(sound.PlayingVoices().size(), 1u);
}

TEST_F(SoundManagerTest, AnUnknownGroupPlaysNothing) {
    PlayingSound v = sound.PlaySound("no_such_group");
    EXPECT_FALSE(v);
    EXPECT_FALSE(v.IsPlaying());
    // A caller may use the result of PlaySound without testing it first.
    v.FadeTo(1, 1);  // harmless on an empty handle
    EXPECT_TRUE(Logged("[SoundManager] no sound group \"no_such_group\""));
}

TEST_F(SoundManagerTest, AVoiceWithoutAClipEndsAfterItsDurationAndALoopNever) {
    PlayingSound beep = sound.PlaySound("beep");
    PlayingSound hum = sound.PlaySound("hum");
    // Stops at 0.45 s and then at 0.55 s, on either side of the 0.5 s duration.
    Advance(0.45f);
    EXPECT_TRUE(beep.IsPlaying());
    Advance(0.1f);
    EXPECT_FALSE(beep.IsPlaying());
    EXPECT_FALSE(sound.IsSoundGroupPlaying("beep"));
    Advance(30.0f);
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_EQ(beep.group(), "beep");  // an ended voice still tells what it was
}

TEST_F(SoundManagerTest, TheTimeScaleDoesNotSlowSounds) {
    engine().SetTimeScale(0.0f);
    PlayingSound beep = sound.PlaySound("beep");
    Advance(0.6f);
    EXPECT_FALSE(beep.IsPlaying());
}

TEST_F(SoundManagerTest, FadesMoveTheVoiceLevelOverTime) {
    // The starting volume of 0 multiplies the group's 0.6, so the voice begins silent.
    PlayingSound hum = sound.PlaySound("hum", 0.0f);
    hum.FadeTo(0.6f, 1.0f);
    Advance(0.5f);
    // Half of the one-second fade gives 0.3. The target is the voice's final level and is not
    // scaled by the group's 0.6 again, or the fade would end at 0.36.
    EXPECT_NEAR(hum.volume(), 0.3f, 0.02f);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(hum.volume(), 0.6f);
    hum.FadeOutAndStop(0.5f);
    Advance(0.3f);
    // At 0.3 s of a 0.5 s fade-out the voice still counts as playing; it stops when the fade is
    // done.
    EXPECT_TRUE(hum.IsPlaying());
    Advance(0.3f);
    EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(SoundManagerTest, StoppingAllOneGroupOrOneObjectsSounds) {
    GameObject* radio = Make("radio");
    GameObject* other = Make("other");
    PlayingSound a = sound.PlaySound3DFollowTransform("hum", radio->transform());
    PlayingSound b = sound.PlaySound3DAtTransform("beep", radio->transform());
    PlayingSound c = sound.PlaySound3DAtTransform("hum", other->transform());
    // With a group name, only that object's voices of the group stop: "a" ends, while "b" is
    // another group and "c" another object.
    sound.StopSoundsOfTransform(radio->transform(), "hum");
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    // Without a name, the rest of the object's voices stop. This reaches "b" too, although it was
    // started at the transform and does not follow it.
    sound.StopSoundsOfTransform(radio->transform());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(c.IsPlaying());

    PlayingSound d = sound.PlaySound("beep");
    sound.StopAllOfSound("HUM");
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_TRUE(d.IsPlaying());
    sound.StopAllSounds();
    EXPECT_FALSE(d.IsPlaying());
    EXPECT_TRUE(sound.PlayingVoices().empty());
}

TEST_F(SoundManagerTest, FadingOutEveryVoiceOfAGroup) {
    PlayingSound a = sound.PlaySound("hum");
    PlayingSound b = sound.PlaySound("hum");
    sound.FadeOutAllOfSound("hum", 1.0f);
    Advance(0.5f);
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
    Advance(0.6f);
    EXPECT_FALSE(a.IsPlaying() || b.IsPlaying());
}

TEST_F(SoundManagerTest, AFollowingVoiceStopsWithItsObject) {
    GameObject* torch = Make("torch");
    PlayingSound fire = sound.PlaySound3DFollowTransform("hum", torch->transform());
    Step();
    EXPECT_TRUE(fire.IsPlaying());
    engine().Destroy(torch);
    // Stepped twice, to give the destruction time to reach the voice.
    Step(2);
    EXPECT_FALSE(fire.IsPlaying());
}

TEST_F(SoundManagerTest, ThreeDVoicesFadeWithDistanceFromTheListener) {
    GameObject* ear = Make("camera");
    sound.SetListener(&ear->transform());
    GameObject* source = Make("source");
    PlayingSound s = sound.PlaySound3DFollowTransform("step", source->transform());
    struct Case {
        float distance;
        float heard;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {6.0f, 0.5f}, {11.0f, 0.0f}, {20.0f, 0.0f}};
    for (const Case& c : cases) {
        source->transform().SetPosition({c.distance, 0, 0});
        // The voice takes up its object's new position when a frame is stepped.
        Step();
        EXPECT_NEAR(s.audibleVolume(), c.heard, 1e-4f) << c.distance;
    }
    // A voice played without a position is not changed by distance, even when its group has
    // distances set.
    PlayingSound flat = sound.PlaySound("step");
    EXPECT_FLOAT_EQ(flat.audibleVolume(), 1.0f);
}

TEST_F(SoundManagerTest, BusNamesAreMatchedWithoutRegardToCase) {
    PlayingSound hum = sound.PlaySound("hum");  // on "AMBIENT"
    EXPECT_TRUE(sound.HasBus("Ambient"));
    sound.SetBusVolume("Ambient", 0.5f);
    EXPECT_FLOAT_EQ(sound.BusVolume("AMBIENT"), 0.5f);
    EXPECT_FLOAT_EQ(hum.audibleVolume(), 0.6f * 0.5f);
    sound.FadeBusToVolume("ambient", 0.0f, 0.5f);
    Advance(0.25f);
    // The fade starts from the current 0.5, so half of its time leaves 0.25.
    EXPECT_NEAR(sound.BusVolume("AMBIENT"), 0.25f, 0.02f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(hum.audibleVolume(), 0.0f);
    EXPECT_TRUE(hum.IsPlaying());  // a silent bus does not stop its voices
}

TEST_F(SoundManagerTest, MasterVolumeScalesEveryVoice) {
    PlayingSound hum = sound.PlaySound("hum");
    sound.SetMasterVolume(0.5f);
    // 0.6 x 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(hum.audibleVolume(), 0.3f);
    sound.SetMasterVolume(3.0f);
    // Values above 1 are cut to 1.
    EXPECT_FLOAT_EQ(sound.masterVolume(), 1.0f);
}

TEST_F(SoundManagerTest, ASnapshotBlendsTheBusesItNamesOverTime) {
    EXPECT_TRUE(sound.TransitionToSnapshot("paused", 0.2f));
    Advance(0.1f);
    // Halfway from 1 to 0.2 is 0.6, and for Music halfway from 1 to 0.5 is 0.75.
    EXPECT_NEAR(sound.BusMixerLevel("SFX"), 0.6f, 0.03f);
    EXPECT_NEAR(sound.BusMixerLevel("Music"), 0.75f, 0.02f);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("SFX"), 0.2f);
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("Music"), 0.5f);
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("AMBIENT"), 1.0f);  // not in the snapshot
    PlayingSound beep = sound.PlaySound("beep");
    // 0.8 x 0.5 for the voice, times the bus at 0.2, gives 0.08.
    EXPECT_FLOAT_EQ(beep.audibleVolume(), 0.4f * 0.2f);

    // The mixer moves while the game is paused.
    engine().SetTimeScale(0.0f);
    sound.SetListenerPaused(true);
    sound.TransitionToSnapshot("Normal", 0.2f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(sound.BusMixerLevel("SFX"), 1.0f);
    EXPECT_FALSE(sound.TransitionToSnapshot("nowhere", 1.0f));
}

TEST_F(SoundManagerTest, ThePlaylistPlayerPlaysSongsInTurn) {
    EXPECT_EQ(sound.currentSongName(), "");
    EXPECT_TRUE(sound.ChangePlaylistByName("menu music"));
    EXPECT_EQ(sound.currentPlaylistName(), "Menu Music");
    // Choosing a playlist does not start it; PlayFirstSong does.
    EXPECT_EQ(sound.currentSongName(), "");
    sound.PlayFirstSong();
    EXPECT_TRUE(sound.IsSongPlaying("music_mainmenu_01"));
    Advance(10.05f);
    EXPECT_EQ(sound.currentSongName(), "menu_02");
    // 15.05 s in all, just past the 10 s and 5 s of the two songs.
    Advance(5.0f);
    EXPECT_EQ(sound.currentSongName(), "music_mainmenu_01");  // the playlist repeats
    sound.PlayNextSong();
    EXPECT_EQ(sound.currentSongName(), "menu_02");
    sound.StopPlaylist();
    EXPECT_FALSE(sound.IsSongPlaying("menu_02"));
    // Stopping ends the song but leaves the playlist selected.
    EXPECT_EQ(sound.currentPlaylistName(), "Menu Music");
}

TEST_F(SoundManagerTest, ChangingPlaylistStopsTheSongAndAPlaylistWithoutRepeatEnds) {
    sound.ChangePlaylistByName("Menu Music");
    sound.PlayFirstSong();
    EXPECT_TRUE(sound.ChangePlaylistByName("Game Music"));
    EXPECT_EQ(sound.currentSongName(), "");
    sound.PlayFirstSong();
    EXPECT_TRUE(sound.IsSongPlaying("GAME_01"));
    Advance(4.05f);
    // "Game Music" has repeat off, so after its one song of 4 s nothing is current.
    EXPECT_EQ(sound.currentSongName(), "");
    EXPECT_FALSE(sound.ChangePlaylistByName("Jazz"));
    // An unknown name is refused and leaves the selection as it was.
    EXPECT_EQ(sound.currentPlaylistName(), "Game Music");
}

TEST_F(SoundManagerTest, PlaylistMasterVolumeAndTheMusicBusSetWhatIsHeard) {
    sound.ChangePlaylistByName("Menu Music");
    sound.PlayFirstSong();
    sound.SetPlaylistMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(sound.playlistAudibleVolume(), 0.5f);
    // A transition of 0 s applies at once, without a frame. Music at 0.5 times the playlist's 0.5
    // gives 0.25.
    sound.TransitionToSnapshot("Paused", 0.0f);
    EXPECT_FLOAT_EQ(sound.playlistAudibleVolume(), 0.25f);
    sound.SetMasterVolume(0.1f);  // the sound master does not touch music
    EXPECT_FLOAT_EQ(sound.playlistAudibleVolume(), 0.25f);
}

TEST_F(SoundManagerTest, TheListenersPauseHoldsVoicesButNotTheMusic) {
    sound.ChangePlaylistByName("Menu Music");
    sound.PlayFirstSong();
    PlayingSound beep = sound.PlaySound("beep");
    PlayingSound hum = sound.PlaySound("hum", 0.0f);
    hum.FadeTo(0.6f, 1.0f);
    sound.SetListenerPaused(true);
    // Long enough to end the 0.5 s "beep" many times over and to carry the playlist past its 10 s
    // song. The voices keep their remaining time and their fades, while the music goes on.
    Advance(10.05f);
    EXPECT_TRUE(beep.IsPlaying());
    EXPECT_FLOAT_EQ(hum.volume(), 0.0f);
    EXPECT_EQ(sound.currentSongName(), "menu_02");
    sound.SetListenerPaused(false);
    Advance(0.55f);
    EXPECT_FALSE(beep.IsPlaying());
    // The fade picks up where it was held: 0.55 s of a one-second fade to 0.6 is 0.33.
    EXPECT_NEAR(hum.volume(), 0.33f, 0.02f);
}

TEST_F(SoundManagerTest, AVoiceCanBePausedOnItsOwn) {
    PlayingSound beep = sound.PlaySound("beep");
    beep.Pause();
    Advance(1.0f);
    // A paused voice still counts as playing, and the second spent paused is not taken from its
    // 0.5 s.
    EXPECT_TRUE(beep.IsPlaying());
    EXPECT_TRUE(beep.IsPaused());
    beep.Unpause();
    Advance(0.55f);
    EXPECT_FALSE(beep.IsPlaying());
}

TEST_F(SoundManagerTest, ANewLibraryStopsWhatPlays) {
    PlayingSound hum = sound.PlaySound("hum");
    sound.ChangePlaylistByName("Menu Music");
    sound.PlayFirstSong();
    // An empty library has no groups or playlists, so voices and the selection from the old one
    // must go.
    sound.SetLibrary(SoundLibrary{});
    EXPECT_FALSE(hum.IsPlaying());
    EXPECT_EQ(sound.currentPlaylistName(), "");
    EXPECT_FALSE(sound.HasGroup("hum"));
}

TEST_F(SoundManagerTest, LoadingAFaultyFileKeepsTheLibraryAndSaysWhy) {
    std::string error;
    // The reason goes to the caller's string and to the log.
    EXPECT_FALSE(sound.LoadLibrary("/nonexistent/sounds.json", &error));
    EXPECT_EQ(error, "/nonexistent/sounds.json: cannot be read");
    EXPECT_TRUE(Logged("[SoundManager] /nonexistent/sounds.json: cannot be read"));
    // The old library stays in place when loading fails; the next load shows that the manager
    // still accepts a good file.
    EXPECT_TRUE(sound.HasGroup("hum"));
    EXPECT_TRUE(sound.LoadLibrary(SoundLibrary::DefaultPath(), &error)) << error;
    EXPECT_TRUE(sound.HasGroup("puzle_complete"));
}

TEST(SoundManagerLifetimeTest, AHandleOutlivesItsManager) {
    // Declared outside the block so that it lives longer than the runtime, and with it the manager
    // that made its voice.
    PlayingSound kept;
    {
        Runtime runtime;
        SoundManager& sound = runtime.sound();
        std::string error;
        sound.SetLibrary(*SoundLibrary::Parse(kLibrary, "t", error));
        kept = sound.PlaySound("hum");
        EXPECT_TRUE(kept.IsPlaying());
    }
    // The handle has to notice that its manager is gone: it reports not playing and silence, and
    // Stop and FadeTo do nothing.
    EXPECT_FALSE(kept.IsPlaying());
    kept.Stop();
    kept.FadeTo(0, 1);
    EXPECT_FLOAT_EQ(kept.audibleVolume(), 0.0f);
}
