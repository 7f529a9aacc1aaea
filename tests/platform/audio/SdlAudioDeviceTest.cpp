/*
 * Drives the SDL audio device with a generated clip, first directly and then through SoundManager.
 * The fixture writes a two-second tone into a folder of its own and opens the device on that
 * folder; the tests play, pause and stop by handle, or hand the device to the runtime's sound
 * manager and step game time. The last two tests open the default device where no output can be
 * had and expect the silent one. The driver is chosen through the environment, so it must be set
 * before a device is opened and put back afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SoundManager.h"
#include "support/TestWorld.h"

// The real SDL2_mixer device, on SDL's dummy driver (the test environment sets SDL_AUDIODRIVER).
namespace {

// A mono 16-bit WAVE file of a quiet tone.
void WriteWave(const std::string& path, float seconds) {
    // The sizes in the header follow from the length: 2 s give 44100 samples and 88200 data bytes,
    // so the RIFF size is 88236, which leaves out the first 8 bytes of the file. They have to
    // agree with what the loop writes, or a decoder would see a clip of another length.
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The peak of 2000 is far below the 16-bit limit of 32767, so the cast to int16_t cannot
    // overflow. The second cast only passes the same bits to u16.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
}

// Each test gets a fresh clip folder, built in the constructor and removed with everything in it
// by the destructor.
class SdlAudioDeviceTest : public TestWorld {
protected:
    SdlAudioDeviceTest() {
        // The 0 keeps a driver that the environment already names; the dummy is only the fallback.
        // Either way the variable is set from here on.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = (std::filesystem::temp_directory_path() / ("cloister_clips_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        WriteWave(folder + "/tone.wav", 2.0f);
    }
    ~SdlAudioDeviceTest() override { std::filesystem::remove_all(folder); }
    // Returns null after recording a failure. ADD_FAILURE does not end the test, so the callers
    // return on null themselves.
    std::unique_ptr<SdlAudioDevice> Open() {
        std::string error;
        auto device = SdlAudioDevice::Open(folder, error);
        if (!device) ADD_FAILURE() << "SDL could not open the dummy output: " << error;
        return device;
    }
    std::string folder;
};

}  // namespace

TEST_F(SdlAudioDeviceTest, PlaysAClipFileOnAChannelUntilStopped) {
    auto device = Open();
    if (!device) return;
    long h = device->PlayClip("tone.wav", false);
    ASSERT_GE(h, 0);
    EXPECT_TRUE(device->IsPlaying(h));
    device->SetGain(h, 0.5f, -1.0f);
    device->SetPaused(h, true);
    EXPECT_TRUE(device->IsPlaying(h));  // paused, not ended
    device->SetPaused(h, false);
    device->Stop(h);
    // Stopping takes effect at once here: no frame is stepped between Stop and this check.
    EXPECT_FALSE(device->IsPlaying(h));
    // A handle is never reused: the channel's next clip is not the old handle's.
    long next = device->PlayClip("tone.wav", true);
    EXPECT_NE(next, h);
    EXPECT_FALSE(device->IsPlaying(h));
    EXPECT_TRUE(device->IsPlaying(next));
}

TEST_F(SdlAudioDeviceTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
    auto device = Open();
    if (!device) return;
    EXPECT_EQ(device->PlayClip("nothing.ogg", false), -1);
    EXPECT_EQ(device->PlayClip("nothing.ogg", false), -1);
    int lines = 0;
    // The comparison adds 1 for each log line that holds the full path, so two failed plays must
    // still give a count of 1.
    for (auto& l : logLines()) lines += l.find("no clip file " + folder + "/nothing.ogg") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(device->PlayMusic("nothing.ogg"));
}

TEST_F(SdlAudioDeviceTest, PlaysMusicOnItsStream) {
    auto device = Open();
    if (!device) return;
    ASSERT_TRUE(device->PlayMusic("tone.wav"));
    EXPECT_TRUE(device->IsMusicPlaying());
    device->SetMusicGain(0.3f);
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, TheSoundManagerPlaysClipsThatExistAndTimesTheRest) {
    auto device = Open();
    if (!device) return;
    // The manager takes the device over, so the test must not use its own pointer after this.
    SoundManager& sound = runtime().UseAudioDevice(std::move(device));
    std::string error;
    // "silent" names no clip, so it falls back to a file named after the group, which the folder
    // does not hold. Its voice is then timed by the 0.2 s in the table, while "tone" loops on the
    // device.
    auto lib = SoundLibrary::Parse(R"({"buses": [{"name": "SFX"}], "defaultBus": "SFX",
        "groups": [{"name": "tone", "loop": true, "variations": [{"name": "tone", "clip": "tone.wav"}]},
                   {"name": "silent", "duration": 0.2}],
        "playlists": [], "snapshots": []})",
                                   "t", error);
    ASSERT_TRUE(lib) << error;
    sound.SetLibrary(*lib);
    PlayingSound tone = sound.PlaySound("tone");
    PlayingSound silent = sound.PlaySound("silent");
    // 0.3 s is past the 0.2 s of "silent".
    Advance(0.3f);
    EXPECT_TRUE(tone.IsPlaying());
    EXPECT_FALSE(silent.IsPlaying());  // no clip file: its table duration
    tone.Stop();
    Step();
    EXPECT_FALSE(tone.IsPlaying());
}

// A clip the device plays lasts its length in the game's time, not the machine's: frames stepped faster than
// the clock (a test, a headless run) end it on time, and the device's clip stops with it; a song as well.
TEST_F(SdlAudioDeviceTest, AClipOnTheDeviceEndsAfterItsLengthInTheGamesTime) {
    auto device = Open();
    if (!device) return;
    SoundManager& sound = runtime().UseAudioDevice(std::move(device));
    std::string error;
    // Both songs play the same file, so only their names tell which one is current. Every duration
    // matches the 2 s of the generated tone.
    auto lib = SoundLibrary::Parse(R"({"buses": [{"name": "SFX"}, {"name": "Music"}], "defaultBus": "SFX",
        "playlistBus": "Music",
        "groups": [{"name": "tone", "duration": 2.0, "variations": [{"name": "tone", "clip": "tone.wav"}]}],
        "playlists": [{"name": "Tones", "songs": [{"name": "a", "clip": "tone.wav", "duration": 2.0},
                                                   {"name": "b", "clip": "tone.wav", "duration": 2.0}]}],
        "snapshots": []})",
                                   "t", error);
    ASSERT_TRUE(lib) << error;
    sound.SetLibrary(*lib);
    ASSERT_TRUE(sound.ChangePlaylistByName("Tones"));
    sound.PlayFirstSong();
    PlayingSound tone = sound.PlaySound("tone");
    ASSERT_TRUE(tone.IsPlaying());
    // The two advances stop on either side of the 2 s mark, at 1.9 s and 2.1 s, so an end that
    // comes too early fails as well as one that comes too late.
    Advance(1.9f);
    EXPECT_TRUE(tone.IsPlaying());
    EXPECT_EQ(sound.currentSongName(), "a");
    Advance(0.2f);
    EXPECT_FALSE(tone.IsPlaying()) << "the clip outlasted its 2 s of game time";
    EXPECT_FALSE(sound.IsSoundGroupPlaying("tone"));
    EXPECT_EQ(sound.currentSongName(), "b") << "the song outlasted its 2 s of game time";
}

TEST_F(SdlAudioDeviceTest, WithoutAnOutputTheDefaultDeviceIsSilent) {
    // The fixture's constructor has set the variable, so getenv does not return null here.
    std::string before = getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto device = AudioDevice::OpenDefault(folder);
    // Restored before the checks, so that a failing check cannot leave the false driver to later
    // tests.
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    EXPECT_EQ(device->name(), "silent");
    EXPECT_TRUE(Logged("[AudioDevice] no sound output (SDL audio:"));
    // The clip file does exist; the silent device still gives no handle, which is the same answer
    // as for a missing file.
    EXPECT_EQ(device->PlayClip("tone.wav", false), -1);
}

// Without a sound card, the game says once that it runs without sound, and ALSA's own error lines
// (eight of them at every start) are not printed.
TEST_F(SdlAudioDeviceTest, NoSoundCardIsOneLineAndNoAlsaNoise) {
    std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "no-such-card-here", 1);  // so that a machine with a card fails the same way
    std::string captured = folder + "/stderr.txt";
    // ALSA writes from inside its own library, so the test swaps file descriptor 2 itself. The
    // flush first sends text already buffered to the real stderr and not into the capture file.
    fflush(stderr);
    int savedFd = dup(2);
    int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    dup2(fd, 2);
    ::close(fd);
    // Opened twice because the notice must come once for the process, not once for each device.
    auto first = AudioDevice::OpenDefault(folder);
    auto second = AudioDevice::OpenDefault(folder);
    // Flushed again before descriptor 2 is put back, so that buffered text lands in the capture
    // file.
    fflush(stderr);
    dup2(savedFd, 2);
    ::close(savedFd);
    unsetenv("ALSA_CARD");
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    std::ifstream in(captured);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Skips only after stderr and the environment are restored, as GTEST_SKIP returns from the
    // test.
    if (first->name() != "silent") GTEST_SKIP() << "ALSA opened a device: " << first->name();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    int said = 0;
    for (const auto& l : logLines()) said += l.find("without sound") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once, not at every device opened";
}
