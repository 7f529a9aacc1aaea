/*
 * Reads the sound table from JSON: buses, groups with their variations, playlists and snapshots.
 * FromFile loads the text, Parse turns it into JSON, and Read walks the lists, wrapping each
 * object in a Fields that checks its field names and value types. The first fault throws a
 * DataFault, which Parse turns into the error text, so the caller gets a complete library or none.
 * Names are matched without regard to case, both in the checks for repeats and in the Find
 * methods.
 */
#include "platform/audio/SoundLibrary.h"

#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "platform/device/AssetPaths.h"
#include "platform/json/JsonReader.h"

namespace {
using Json = JsonValue;

// Carries a fault from any depth of Read up to Parse, the one place that catches it.
struct DataFault {
    std::string what;
};

// Reads one JSON object, naming the entry in every fault ("groups[3] \"car_motor\": ...").
class Fields {
public:
    // Refuses a value that is no object, then any field outside the known list, so a misspelt
    // optional field is reported instead of quietly taking its default.
    Fields(const Json& j, std::string where, std::initializer_list<const char*> known) : j_(j), where_(std::move(where)) {
        if (!j_.IsObject()) Fail("must be an object");
        for (const std::string& key : j_.Keys()) {
            bool ok = false;
            for (const char* k : known) ok |= key == k;
            if (!ok) Fail("unknown field \"" + key + "\"");
        }
    }
    // Marked as never returning, which lets the checks below use a value straight after a failed
    // test would have thrown.
    [[noreturn]] void Fail(const std::string& what) const { throw DataFault{where_ + ": " + what}; }
    bool Has(const char* key) const { return j_.Has(key); }
    Json At(const char* key) const {
        if (!j_.Has(key)) Fail(std::string("needs \"") + key + "\"");
        return j_.Get(key);
    }
    std::string Text(const char* key) const {
        Json v = At(key);
        if (!v.IsString() || v.AsString().empty()) Fail(std::string("\"") + key + "\" must be a non-empty text");
        return v.AsString();
    }
    // The default stands in only for an absent field; one that is present but empty or not a text
    // is still a fault.
    std::string Text(const char* key, const std::string& def) const { return Has(key) ? Text(key) : def; }
    // The minimum itself is accepted. It applies to values from the file only: the default is
    // returned unchecked.
    float Number(const char* key, float def, float min) const {
        if (!Has(key)) return def;
        Json v = At(key);
        if (!v.IsNumber()) Fail(std::string("\"") + key + "\" must be a number");
        float f = v.AsFloat();
        if (f < min) Fail(std::string("\"") + key + "\" must be at least " + Short(min));
        return f;
    }
    bool Flag(const char* key, bool def) const {
        if (!Has(key)) return def;
        Json v = At(key);
        if (!v.IsBool()) Fail(std::string("\"") + key + "\" must be true or false");
        return v.AsBool();
    }
    std::vector<Json> List(const char* key) const {
        Json v = At(key);
        if (!v.IsArray()) Fail(std::string("\"") + key + "\" must be a list");
        return v.Elements();
    }
    const std::string& where() const { return where_; }

private:
    // Stream output drops trailing zeros, so 0.01 reads "0.01" in a message where std::to_string
    // would give "0.010000".
    static std::string Short(float f) {
        std::ostringstream s;
        s << f;
        return s.str();
    }
    Json j_;
    std::string where_;
};

std::string Entry(const char* list, size_t i, const Json& j) {
    std::string w = std::string(list) + "[" + std::to_string(i) + "]";
    if (j.Get("name").IsString()) w += " \"" + j.GetString("name") + "\"";
    return w;
}

// Names must be unique in their list, case aside.
void Unique(std::set<std::string>& seen, const std::string& name, const Fields& f) {
    // The set holds lower-case keys, so "Music" after "music" counts as a repeat.
    if (!seen.insert(SoundLibrary::NameKey(name)).second) f.Fail("the name \"" + name + "\" is used twice");
}

// Buses are read first, because the default bus, the groups and the snapshots all refer to them by
// name and are checked against the finished list.
SoundLibrary Read(const Json& root) {
    SoundLibrary lib;
    Fields top(root, "top level",
               {"buses", "defaultBus", "playlistBus", "playlistIgnoresListenerPause", "groups", "playlists", "snapshots"});

    std::set<std::string> seen;
    const std::vector<Json> buses = top.List("buses");
    for (size_t i = 0; i < buses.size(); ++i) {
        Fields f(buses[i], Entry("buses", i, buses[i]), {"name", "volume"});
        SoundLibrary::Bus b{f.Text("name"), f.Number("volume", 1.0f, 0.0f)};
        Unique(seen, b.name, f);
        lib.buses.push_back(b);
    }
    // Returns the name as spelt in "buses", whatever case the reference used, so the names stored
    // in the library agree exactly.
    auto needBus = [&](const std::string& name, const Fields& f, const char* field) -> std::string {
        const SoundLibrary::Bus* b = lib.FindBus(name);
        if (!b) f.Fail(std::string("\"") + field + "\" names the bus \"" + name + "\", which is not in \"buses\"");
        return b->name;
    };
    std::string defaultBus = top.Has("defaultBus") ? needBus(top.Text("defaultBus"), top, "defaultBus") : "";
    lib.playlistBus = top.Has("playlistBus") ? needBus(top.Text("playlistBus"), top, "playlistBus") : "";
    lib.playlistIgnoresListenerPause = top.Flag("playlistIgnoresListenerPause", true);

    // The set is emptied between lists: a group may share its name with a bus, but not with
    // another group.
    seen.clear();
    const std::vector<Json> groups = top.List("groups");
    for (size_t i = 0; i < groups.size(); ++i) {
        Fields f(groups[i], Entry("groups", i, groups[i]),
                 {"name", "clip", "volume", "bus", "loop", "duration", "minDistance", "maxDistance", "variations"});
        SoundLibrary::Group g;
        g.name = f.Text("name");
        Unique(seen, g.name, f);
        g.volume = f.Number("volume", 1.0f, 0.0f);
        // A group that names no bus takes the file's default bus, which was checked above.
        g.bus = f.Has("bus") ? needBus(f.Text("bus"), f, "bus") : defaultBus;
        g.loop = f.Flag("loop", false);
        g.minDistance = f.Number("minDistance", 1.0f, 0.0f);
        g.maxDistance = f.Number("maxDistance", 25.0f, 0.0f);
        // The check includes defaults: a group with "minDistance" 30 and no "maxDistance" fails,
        // because 30 is above the default of 25.
        if (g.maxDistance <= g.minDistance) f.Fail("\"maxDistance\" must be greater than \"minDistance\"");
        // A sound that does not loop must have a length from somewhere. With variations the
        // question is put off to each of them below.
        if (!g.loop && !f.Has("duration") && !f.Has("variations")) f.Fail("needs \"duration\" (or \"loop\": true)");
        float duration = f.Number("duration", 1.0f, 0.01f);
        if (!f.Has("variations")) {
            // A group without a list becomes one variation named after itself at volume 1, so
            // every group in the library has at least one. A group "horn" without "clip" plays
            // "horn.ogg".
            g.variations.push_back({g.name, f.Text("clip", g.name + ".ogg"), 1.0f, duration});
        } else {
            const std::vector<Json> vars = f.List("variations");
            if (vars.empty()) f.Fail("\"variations\" must not be empty");
            for (size_t k = 0; k < vars.size(); ++k) {
                // The group's own place comes first in the message, as in groups[3] "car_motor"
                // variations[0] "start".
                Fields v(vars[k], f.where() + " " + Entry("variations", k, vars[k]), {"name", "clip", "volume", "duration"});
                SoundLibrary::Variation var;
                var.name = v.Text("name");
                var.clip = v.Text("clip", var.name + ".ogg");
                var.volume = v.Number("volume", 1.0f, 0.0f);
                if (!g.loop && !v.Has("duration") && !f.Has("duration")) v.Fail("needs \"duration\"");
                // A variation's own duration wins, then the group's. If the group says 2 and one
                // variation says 0.5, that one lasts 0.5 and the others 2. Only a looping group
                // can end up with the fallback of 1.
                var.duration = v.Number("duration", duration, 0.01f);
                g.variations.push_back(var);
            }
        }
        lib.groups.push_back(std::move(g));
    }

    seen.clear();
    const std::vector<Json> playlists = top.List("playlists");
    for (size_t i = 0; i < playlists.size(); ++i) {
        Fields f(playlists[i], Entry("playlists", i, playlists[i]), {"name", "repeat", "songs"});
        SoundLibrary::Playlist p;
        p.name = f.Text("name");
        Unique(seen, p.name, f);
        p.repeat = f.Flag("repeat", true);
        const std::vector<Json> songs = f.List("songs");
        if (songs.empty()) f.Fail("\"songs\" must not be empty");
        // A fresh set for each playlist, so the same song may appear in several playlists but once
        // in each.
        std::set<std::string> songNames;
        for (size_t k = 0; k < songs.size(); ++k) {
            Fields s(songs[k], f.where() + " " + Entry("songs", k, songs[k]), {"name", "clip", "volume", "duration"});
            SoundLibrary::Song song;
            song.name = s.Text("name");
            Unique(songNames, song.name, s);
            song.clip = s.Text("clip", song.name + ".ogg");
            song.volume = s.Number("volume", 1.0f, 0.0f);
            if (!s.Has("duration")) s.Fail("needs \"duration\"");
            // The default of 60 is never used, since a song without a duration has already failed.
            song.duration = s.Number("duration", 60.0f, 0.01f);
            p.songs.push_back(song);
        }
        lib.playlists.push_back(std::move(p));
    }

    seen.clear();
    const std::vector<Json> snapshots = top.List("snapshots");
    for (size_t i = 0; i < snapshots.size(); ++i) {
        Fields f(snapshots[i], Entry("snapshots", i, snapshots[i]), {"name", "levels"});
        SoundLibrary::Snapshot s;
        s.name = f.Text("name");
        Unique(seen, s.name, f);
        Json levels = f.At("levels");
        if (!levels.IsObject() || levels.Size() == 0) f.Fail("\"levels\" must be an object of bus names and levels");
        // The keys here are bus names rather than fixed fields, so Fields cannot check them;
        // needBus and the test of the level do so instead.
        for (auto& [bus, level] : levels.Members()) {
            if (!level.IsNumber() || level.AsFloat() < 0.0f) f.Fail("the level of \"" + bus + "\" must be a number of at least 0");
            s.levels.push_back({needBus(bus, f, "levels"), level.AsFloat()});
        }
        lib.snapshots.push_back(std::move(s));
    }
    return lib;
}

template <class T>
const T* FindByName(const std::vector<T>& list, std::string_view name) {
    for (auto& item : list)
        if (SoundLibrary::SameName(item.name, name)) return &item;
    return nullptr;
}

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the locale
// and UTF-8 sequences stay whole.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// Returns nothing and fills error, led by source, both for broken JSON and for data that breaks a
// rule. On success error is left as it was.
std::optional<SoundLibrary> SoundLibrary::Parse(std::string_view text, const std::string& source, std::string& error) {
    Json root = JsonReader::Parse(text);
    if (!root.IsValid()) {
        error = source + ": not valid JSON (" + root.Error() + ")";
        return std::nullopt;
    }
    try {
        return Read(root);
    } catch (const DataFault& f) {
        error = source + ": " + f.what;
    }
    return std::nullopt;
}

std::optional<SoundLibrary> SoundLibrary::FromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::string SoundLibrary::DefaultPath() { return AssetPaths::File("audio/sounds.json"); }
std::string SoundLibrary::DefaultClipFolder() { return AssetPaths::File("audio/clips"); }

// Gives two names the same key exactly when SameName calls them equal, since both go through
// Lower. The check for repeats relies on this to match what the Find methods would confuse.
std::string SoundLibrary::NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = Lower(c);
    return key;
}

bool SoundLibrary::SameName(std::string_view a, std::string_view b) {
    // Lower never changes a length, so names of different sizes cannot match, and the loop can
    // index both safely.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// This and the other Find methods return null for an unknown name. The pointer belongs to the
// library and must not outlive it.
const SoundLibrary::Group* SoundLibrary::FindGroup(std::string_view name) const { return FindByName(groups, name); }
const SoundLibrary::Bus* SoundLibrary::FindBus(std::string_view name) const { return FindByName(buses, name); }
const SoundLibrary::Playlist* SoundLibrary::FindPlaylist(std::string_view name) const {
    return FindByName(playlists, name);
}
const SoundLibrary::Snapshot* SoundLibrary::FindSnapshot(std::string_view name) const {
    return FindByName(snapshots, name);
}
