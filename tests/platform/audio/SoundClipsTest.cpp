/*
 * Checks the game's sound table and its clip folder against each other, in both directions. The
 * fixture loads the table, and ClipsOf flattens its groups and playlists into one list of files
 * with their expected lengths. One test decodes each file through SDL2_mixer and measures length
 * and loudness; the other looks for files that no entry plays. Decoding needs an open mixer, since
 * SDL2_mixer converts a loaded clip to the format of the opened output.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundLibrary.h"

// The game's own clips against its sound table: every variation and song has a file that SDL2_mixer
// decodes, lasting what the table says (the silent device times voices by the table), and audible.
namespace {

struct Clip {
    std::string entry;  // group or song, for the failure message
    std::string file;
    float duration;
};

// A file shared by several entries is listed once for each of them, so it is checked against every
// duration the table gives it.
std::vector<Clip> ClipsOf(const SoundLibrary& lib) {
    std::vector<Clip> clips;
    for (const SoundLibrary::Group& g : lib.groups)
        for (const SoundLibrary::Variation& v : g.variations) clips.push_back({g.name, v.clip, v.duration});
    for (const SoundLibrary::Playlist& p : lib.playlists)
        for (const SoundLibrary::Song& s : p.songs) clips.push_back({p.name + "/" + s.name, s.clip, s.duration});
    return clips;
}

class SoundClipsTest : public ::testing::Test {
protected:
    // The loading is done here and not in a constructor because ASSERT_TRUE needs a function that
    // returns void. A fatal failure here also keeps the test body from running.
    void SetUp() override {
        std::string error;
        auto read = SoundLibrary::FromFile(SoundLibrary::DefaultPath(), error);
        ASSERT_TRUE(read) << error;
        lib = *read;
        folder = SoundLibrary::DefaultClipFolder();
    }
    SoundLibrary lib;
    std::string folder;
};

// SDL2_mixer opened on the dummy driver, decoding to 16-bit samples.
class Mixer {
public:
    Mixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        Mix_Init(MIX_INIT_OGG);
        // On failure the constructor undoes its own setup and leaves rate at 0, so the destructor
        // does not close anything a second time.
        if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // Decode reads the samples as int16_t, so an output in another format counts as not open.
        // The rate is set by then, and the destructor still closes the device.
        open = format == AUDIO_S16SYS;
    }
    ~Mixer() {
        if (rate) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    bool open = false;
    int rate = 0;
    int channels = 0;
};

struct Decoded {
    bool ok = false;
    double seconds = 0;
    double peak = 0;   // 0..1
    double rms = 0;    // 0..1
    size_t clipped = 0;  // samples at full scale
};

Decoded Decode(const Mixer& mixer, const std::string& path) {
    Decoded d;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return d;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // Counts the samples of every channel together, which is why the length below is divided by
    // rate times channels: 44100 samples at 22050 Hz mono are 2 s.
    const size_t count = chunk->alen / sizeof(int16_t);
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        // std::abs works on an int here, so -32768 becomes 32768 without overflow and gives
        // exactly 1.0.
        double v = std::abs(samples[i]) / 32768.0;
        d.peak = std::max(d.peak, v);
        sum += v * v;
        d.clipped += std::abs(samples[i]) >= 32767;
    }
    d.ok = true;
    d.seconds = static_cast<double>(count) / (mixer.rate * mixer.channels);
    // An empty chunk gets an rms of 0 in place of a division by zero, and then fails the loudness
    // check.
    d.rms = count ? std::sqrt(sum / count) : 0;
    Mix_FreeChunk(chunk);
    return d;
}

}  // namespace

TEST_F(SoundClipsTest, EveryEntryHasAFileThatDecodesToItsTableLengthAndIsHeard) {
    Mixer mixer;
    ASSERT_TRUE(mixer.open) << "SDL2_mixer could not open the dummy output: " << Mix_GetError();
    const std::vector<Clip> clips = ClipsOf(lib);
    ASSERT_FALSE(clips.empty());
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.entry + " plays " + clip.file);
        const std::string path = folder + "/" + clip.file;
        // A missing or undecodable file ends the test at that entry, while the measurements below
        // only record a failure and go on to the next clip.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "no file " << path;
        Decoded d = Decode(mixer, path);
        ASSERT_TRUE(d.ok) << "cannot be decoded: " << Mix_GetError();
        // 0.02 s is 441 samples at 22050 Hz.
        EXPECT_NEAR(d.seconds, clip.duration, 0.02);
        EXPECT_GT(d.rms, 0.003) << "next to silent";
        // A sample at full scale already breaks this limit; the clipped count then tells how many
        // there are.
        EXPECT_LT(d.peak, 0.99);
        EXPECT_EQ(d.clipped, 0u);
    }
}

TEST_F(SoundClipsTest, EveryFileInTheFolderIsPlayedByTheTable) {
    std::set<std::string> used;
    for (const Clip& clip : ClipsOf(lib)) used.insert(clip.file);
    // Only the top level of the folder is walked, and names are compared exactly, including case.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md") continue;
        EXPECT_TRUE(used.count(name)) << name << " is not the clip of any group or song";
    }
}
