#pragma once
#include <atomic>
#include <functional>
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
// Writes that belong together (a purchase and its receipt, coins and the item they bought) go in a
// group: BeginGroup() ... CommitGroup() lands them in one commit, or none of them. Groups nest; only
// the outermost is a transaction. Reads inside a group see its staged values. A write that fails
// inside a group fails the whole group at once (everything staged is rolled back, so reads see the
// values from before it, and later writes of the group are refused), and the outermost
// CommitGroup() answers false. A group belongs to the
// store, not to a thread: a write from any thread while it is open joins it.
//
// A key holds one value of one type; Set of another type replaces it. Reading a key as another type
// gives the default. Keys and texts are stored byte for byte, bound as parameters, never spliced
// into SQL.
//
// A file that cannot be used (not a database, damaged, another program's database, not a regular
// file, unreadable) is moved aside to "<path>.damaged-<UTC stamp>" with its -wal and -shm (never
// over an earlier one, made 0600), one error line says so, and the store starts empty. The file is
// inspected read-only first, so nothing is changed in a file that is not ours. A file or folder the
// modes forbid reading or writing is not damage: one line says so, the file is left as it is and
// the store runs on defaults in memory. Nothing throws.
//
// The file and its -wal and -shm are the user's alone (0600): they hold purchase tokens.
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
    // Inside a group: true when staged, false when refused (the group then fails as a whole).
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

    // Opens a group of writes; inner calls join the outer one. False when it could not start (it is
    // then failed): pair every call with CommitGroup() or RollbackGroup() all the same.
    bool BeginGroup();
    // The outermost commits the group: false when a write of the group or the commit failed, and
    // then nothing of the group is stored. An inner one answers whether the group is still sound.
    bool CommitGroup();
    // Abandons the whole group, also from an inner level: the outermost CommitGroup() answers false.
    void RollbackGroup();
    bool inGroup() const;
    // True when the open group already failed (a refused write, a rollback, a failed start).
    bool groupFailed() const;

    // Called on the writing thread after each commit that reached the file (a single write's, or a
    // group's), outside the store's lock. For crash-point tests: a child process _exit()s in it.
    // Null: none. Cleared by StaticState::ResetAll().
    static void SetAfterCommitHook(std::function<void()> hook);

    // Copies the write-ahead log into the database file (a PASSIVE checkpoint), on this thread.
    // True for a memory store; false inside a group (nothing is done until it ends).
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
    // Runs one write under the lock, then the after-commit hook when it reached the file. Inside a
    // group a refused or failed write fails the group.
    template <class WriteFn>
    bool Commit(WriteFn&& write);
    // Rolls the open transaction back and marks the group failed (lock held).
    void FailGroup();
    void LogWriteError(const std::string& line);
    // A commit reached the file (lock held): counts towards the background checkpoint.
    void Committed();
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
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    bool writeErrorLogged_ = false;
};
