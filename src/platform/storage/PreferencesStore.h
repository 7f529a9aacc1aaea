#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The preferences store: key -> value, each value an int, a float or a text, in one SQLite file.
//
// Every Set and Delete is committed before it returns (WAL, synchronous=NORMAL), so a game that is
// killed loses nothing it had stored; only an OS crash or power cut can drop the last commits.
// SQLite's automatic checkpoints are off, so a write costs tens of microseconds (median ~15 us
// here), not the milliseconds of a checkpoint. Call Checkpoint() at quiet moments (scene load,
// pause, going to the background): it waits for the disk, measured 1-11 ms after 100 writes,
// 8-15 ms after 1000, 33-39 ms after 5000. As a safety net for a game that never calls it, every
// kWritesBeforeBackgroundCheckpoint writes one runs on a worker thread with its own connection;
// a write made while that worker syncs can take ~4 ms.
//
// A key holds one value of one type; Set of another type replaces it. Reading a key as another type
// gives the default. Keys and texts are stored byte for byte, bound as parameters, never spliced
// into SQL.
//
// A file that cannot be used (not a database, damaged, another program's database, not a regular
// file, unreadable) is moved aside to "<path>.damaged-<UTC stamp>" with its -wal and -shm (never
// over an earlier one), one error line says so, and the store starts empty. The file is inspected
// read-only first, so nothing is changed in a file that is not ours. Nothing throws.
class PreferencesStore {
public:
    enum class ValueType { Int = 1, Float = 2, String = 3 };

    // Never null: when the file cannot be opened or created the store lives in memory for this run.
    static std::unique_ptr<PreferencesStore> OpenFile(const std::string& path);
    static std::unique_ptr<PreferencesStore> OpenMemory();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // False when the write could not be committed (disk full, I/O error); an error line is written.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Keys in byte order (developer tools).
    std::vector<std::string> Keys() const;

    // Copies the write-ahead log into the database file (a PASSIVE checkpoint), on this thread.
    // True for a memory store.
    bool Checkpoint();
    // Waits for a background checkpoint that is running (tests; the destructor does it too).
    void WaitForBackgroundCheckpoint();

    // True when the values live in a file (false for memory, or after a fallback to memory).
    bool persistent() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved when this store opened; empty otherwise.
    const std::string& movedAsideTo() const { return movedAside_; }

    // Writes since the last checkpoint after which one starts in the background, so the log of a
    // game that never calls Checkpoint() stays bounded (~4 KB a write).
    static constexpr int kWritesBeforeBackgroundCheckpoint = 4096;

private:
    PreferencesStore() = default;
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult OpenDatabase(const std::string& target, std::string& why);
    void CloseDatabase();
    // Runs a bound statement to its end and resets it; false (and one error line) when it failed.
    bool Write(sqlite3_stmt* st, const char* what);
    // Binds the key and steps `select_`; true with the row ready (the caller resets it).
    bool Find(std::string_view key) const;

    void StartBackgroundCheckpoint();

    mutable std::mutex mutex_;  // one statement set, so one caller at a time
    std::thread checkpointer_;
    std::atomic<bool> checkpointing_{false};
    std::atomic<int> backgroundResult_{0};  // SQLite's code of the last background checkpoint
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    std::string path_;
    std::string movedAside_;
    int writesSinceCheckpoint_ = 0;
    bool writeErrorLogged_ = false;
};
