#pragma once
#include <string>
#include <string_view>

class PreferencesStore;

// The preferences the game calls, over the current PreferencesStore. Until Open() it is a fresh
// store in memory, and StaticState::ResetAll() gives every test a new empty one.
//
// Each Set is committed when it returns: nothing is lost without Save(). Each setter answers true when
// committed (inside a Group: when staged) and false when the write failed; a caller that must not
// lose the value checks it. Writes that belong together go in one Group. Save() and Checkpoint() are
// the quiet-moment call (scene load, pause, going to the background, quit): they copy the write-ahead
// log into the file and wait for the disk (milliseconds; see PreferencesStore): never every frame.
struct PlayerPrefs {
    // Opens the file store (creating folders and file as needed); false when it fell back to memory.
    static bool Open(const std::string& path);
    // The last Open() could not use its file and the store runs in memory instead: nothing set now
    // outlives the process. (A store in memory by choice, UseMemory() or before any Open(), is not.)
    static bool fellBackToMemory();
    // Opens DataPaths' data folder + "/prefs.db".
    static bool OpenDefault();
    static void UseMemory();

    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int def = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def = 0);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static void Save();
    static void Checkpoint();

    static PreferencesStore& store();

    // A group of writes on the current store: every write between its making and Commit() lands in
    // one commit, or none does. Groups nest (an inner one joins the outer). Destroyed without
    // Commit(): rolled back. When the store is replaced (Open, UseMemory, a reset) while a group is
    // open, the old store's group is lost with it and Commit() answers false.
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        // False: nothing of the group (nor of an outer group) was stored.
        [[nodiscard]] bool Commit();
        // A write inside it failed already (or the group could not start).
        bool failed() const;

    private:
        unsigned long long generation_;  // of the store it was opened on
        bool done_ = false;
        bool result_ = false;
    };
};
