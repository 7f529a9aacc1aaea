#pragma once
#include <string>
#include <string_view>

class PreferencesStore;

// The preferences the game calls, over the current PreferencesStore. Until Open() it is a fresh
// store in memory, and StaticState::ResetAll() gives every test a new empty one.
//
// Each Set is committed when it returns: nothing is lost without Save(). Save() and Checkpoint() are
// the quiet-moment call (scene load, pause, going to the background, quit): they copy the write-ahead
// log into the file and wait for the disk (milliseconds; see PreferencesStore): never every frame.
struct PlayerPrefs {
    // Opens the file store (creating folders and file as needed); false when it fell back to memory.
    static bool Open(const std::string& path);
    // Opens DataPaths' data folder + "/prefs.db".
    static bool OpenDefault();
    static void UseMemory();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int def = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    static void Checkpoint();

    static PreferencesStore& store();
};
