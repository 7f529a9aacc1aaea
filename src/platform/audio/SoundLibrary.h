#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The sound data of the game: sound groups and their variations, buses, playlists and mixer
// snapshots, read from assets/audio/sounds.json. Names are matched without regard to case
// ("Ambient" and "AMBIENT" are one bus). Volumes and snapshot levels are linear factors.
class SoundLibrary {
public:
    struct Variation {
        std::string name;
        std::string clip;      // file under the clips folder
        float volume = 1.0f;
        float duration = 1.0f; // seconds a voice lasts: its clip's length, and the time kept when no clip file plays
    };
    struct Group {
        std::string name;
        float volume = 1.0f;
        std::string bus;       // as named in the buses list
        bool loop = false;
        float minDistance = 1.0f;   // metres: full volume up to here (3D voices)
        float maxDistance = 25.0f;  // metres: silent from here on
        std::vector<Variation> variations;
    };
    struct Bus {
        std::string name;
        float volume = 1.0f;
    };
    struct Song {
        std::string name;
        std::string clip;
        float volume = 1.0f;
        float duration = 60.0f;  // seconds the song lasts: its clip's length, and the time kept when no clip file plays
    };
    struct Playlist {
        std::string name;
        std::vector<Song> songs;
        bool repeat = true;  // after the last song, the first again
    };
    struct Snapshot {
        std::string name;
        std::vector<std::pair<std::string, float>> levels;  // bus name, mixer level
    };

    std::vector<Bus> buses;
    std::vector<Group> groups;
    std::vector<Playlist> playlists;
    std::vector<Snapshot> snapshots;
    std::string playlistBus;                 // the bus the playlist player sounds through
    bool playlistIgnoresListenerPause = true; // the music goes on under the pause panel

    // Reads the JSON text; on a fault returns nothing and sets error to a line naming the source,
    // the entry and the field.
    static std::optional<SoundLibrary> Parse(std::string_view text, const std::string& source, std::string& error);
    static std::optional<SoundLibrary> FromFile(const std::string& path, std::string& error);
    // assets/audio/sounds.json and assets/audio/clips of this build.
    static std::string DefaultPath();
    static std::string DefaultClipFolder();

    // The key names are compared by: ASCII lower case.
    static std::string NameKey(std::string_view name);
    static bool SameName(std::string_view a, std::string_view b);

    const Group* FindGroup(std::string_view name) const;
    const Bus* FindBus(std::string_view name) const;
    const Playlist* FindPlaylist(std::string_view name) const;
    const Snapshot* FindSnapshot(std::string_view name) const;
};
