/*
 * Keeps typed key-value preferences in one SQLite table, in a file when possible and otherwise in
 * memory. Opening a file checks it read-only, restricts its permissions, then sets up the table
 * and prepares five long-lived statements; a damaged file is moved aside and opening is tried once
 * more. Setters and deletes go through Commit, which holds the mutex, runs the bound statement
 * with Write, and then either stays in the open group or counts towards a background checkpoint.
 * Getters share one select statement under the same mutex. An empty path_ marks a memory store,
 * which skips checkpoints and the after-commit hook.
 */
#include "platform/storage/PreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"

namespace {
constexpr const char* kLog = "PreferencesStore";
constexpr int kApplicationId = 0x434C5354;  // "CLST": marks the file as Cloister's preferences
constexpr int kSchemaVersion = 1;

// A statement used once, then reset with its bindings cleared, whatever path leaves the scope.
struct ResetOnExit {
    sqlite3_stmt* st;
    ~ResetOnExit() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

// The length goes to SQLite as an int, so a longer text is refused here: the cast could turn it
// negative, which SQLite takes as "read up to the first NUL".
bool bindText(sqlite3_stmt* st, int index, std::string_view text) {
    if (text.size() > size_t(INT_MAX)) return false;
    // A null pointer would bind SQL NULL: an empty view still binds the empty text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer without copying the bytes. The caller's text
    // must stay alive until the bindings are cleared, which is why users of a bound statement hold
    // a ResetOnExit.
    return sqlite3_bind_text(st, index, data, int(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

// A file that cannot be written (a read-only folder, a read-only file) is not damaged: those are
// READONLY codes, and they leave the file alone.
bool damagedCode(int rc) {
    // An extended code carries its primary code in the low byte. SQLITE_READONLY_DIRECTORY is
    // 1544, and 1544 & 0xFF is 8, SQLITE_READONLY, which is not in the list below and so is not
    // damage.
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN || primary == SQLITE_FORMAT;
}

// The single text or integer of a one-row pragma; rc is the failing code, if any.
bool pragmaValue(sqlite3* db, const char* sql, std::string& text, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        text = t ? t : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        // A statement that ends without a row is a success with an empty text; only a real error
        // returns false, and then text keeps its old content.
        text.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return ok;
}
}  // namespace

// The store is returned even when opening failed: statements that were not prepared stay null, and
// the accessors test for that, so reads give the default and writes answer false.
std::unique_ptr<PreferencesStore> PreferencesStore::OpenMemory() {
    std::unique_ptr<PreferencesStore> s(new PreferencesStore());
    std::string why;
    if (s->OpenDatabase(":memory:", why) != OpenResult::Ok)
        Log::Error(kLog, "could not open a preferences store in memory: " + why);  // only without memory
    return s;
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const std::string& path) {
    if (path.empty() || path == ":memory:") {
        if (path.empty()) Log::Error(kLog, "no preferences file: preferences are kept in memory this run");
        return OpenMemory();
    }
    // "a/b/prefs.db" creates "a/b". A slash at position 0, as in "/prefs.db", means the root
    // folder, and a bare name has no folder to make.
    if (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0) DataPaths::MakeFolders(path.substr(0, slash));

    std::unique_ptr<PreferencesStore> s(new PreferencesStore());
    std::string why;
    OpenResult r = s->OpenDatabase(path, why);
    if (r == OpenResult::Ok) {
        // Set only once the database is fully open, because a non-empty path_ is what turns on
        // persistence, checkpoint counting and the hook.
        s->path_ = path;
        return s;
    }
    // A failed open can leave a connection and some statements behind. They must be closed before
    // the file is renamed, and the members must be null again before the second OpenDatabase fills
    // them.
    s->CloseDatabase();
    if (r == OpenResult::Failed) {
        // Possibly passing (locked by another program, I/O error): the file is left as it is.
        Log::Error(kLog, "could not open the preferences file " + path + " (" + why +
                             "); it was left untouched and preferences are kept in memory this run");
        return OpenMemory();
    }
    std::string err;
    std::string aside = DataFiles::MoveAside(path, {"-wal", "-shm"}, &err);
    if (aside.empty()) {
        Log::Error(kLog, "the preferences file " + path + " is damaged (" + why + ") and could not be moved aside (" + err +
                             "); it was left untouched and the game starts with default preferences kept in memory");
        return OpenMemory();
    }
    std::string why2;
    // The damaged file is out of the way, so this normally creates a new one. Whatever goes wrong
    // now leads to memory, without a second move, so opening cannot loop.
    if (s->OpenDatabase(path, why2) != OpenResult::Ok) {
        s->CloseDatabase();
        Log::Error(kLog, "the preferences file " + path + " was damaged (" + why + "); moved it to " + aside +
                             "; a new file could not be created (" + why2 +
                             ") so the game starts with default preferences kept in memory");
        auto m = OpenMemory();
        // The memory store still records where the old file went, so movedAsideTo() answers even
        // though persistent() is false.
        m->movedAside_ = aside;
        return m;
    }
    Log::Error(kLog, "the preferences file " + path + " was damaged (" + why + "); moved it to " + aside +
                         " and the game starts with default preferences");
    s->path_ = path;
    s->movedAside_ = aside;
    return s;
}

namespace {
// What inspect() found; the same three outcomes as PreferencesStore::OpenResult.
enum class Verdict { Ok, Damaged, Failed };
constexpr Verdict kOk = Verdict::Ok, kDamaged = Verdict::Damaged, kFailed = Verdict::Failed;

// Turns a SQLite error into a verdict, and the order of tests matters. Codes about the content win
// first, since a leftover system error says nothing about them. Then a permission error makes it
// Failed, so SQLITE_CANTOPEN on a forbidden file leaves that file in place, while SQLITE_CANTOPEN
// for another reason counts as Damaged. Codes outside damagedCode, such as SQLITE_BUSY, are Failed
// because they may pass.
Verdict classify(sqlite3* db, int rc, const std::string& what, std::string& why) {
    why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int primary = rc & 0xFF;
    const bool contentIsBad = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    // The system error is the last one the connection met, so it only explains a failure to open.
    if (!contentIsBad && db && DataFiles::IsPermissionError(sqlite3_system_errno(db))) {
        why += std::string(" (") + std::strerror(sqlite3_system_errno(db)) + ")";
        return kFailed;  // the modes forbid it: the user's setting, not damage
    }
    return damagedCode(rc) ? kDamaged : kFailed;
}

// Looks at an existing, non-empty file without changing a byte of it or of its companions: the
// header is read directly, the rest through a read-only connection.
Verdict inspect(const std::string& path, off_t size, std::string& why) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        int e = errno;
        why = std::string("cannot be read: ") + std::strerror(e);
        return DataFiles::IsPermissionError(e) ? kFailed : kDamaged;
    }
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // 512 bytes is SQLite's smallest page, so a shorter file cannot hold even one. The comparison
    // covers all 16 bytes of the header text, including its final NUL.
    if (size < 512 || got != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) {
        why = "not a database";
        return kDamaged;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Verdict result = kOk;
    std::string value;
    if (rc != SQLITE_OK) {
        result = classify(db, rc, "cannot be read", why);
    } else {
        sqlite3_busy_timeout(db, 2000);
        // quick_check(1) stops at the first problem and answers the single text "ok" when it finds
        // none. A problem therefore arrives as a normal row, not as an error code, and needs the
        // separate test that follows.
        if (!pragmaValue(db, "PRAGMA quick_check(1)", value, rc)) {
            result = classify(db, rc, "integrity check failed", why);
        } else if (value != "ok") {
            why = "integrity check: " + value;
            result = kDamaged;
        } else if (!pragmaValue(db, "PRAGMA application_id", value, rc)) {
            result = classify(db, rc, "cannot be read", why);
        } else if (value != "0" && value != std::to_string(kApplicationId)) {
            why = "a database of another program (application id " + value + ")";
            result = kDamaged;
        } else {
            // Ours when it has a prefs table of our shape, or nothing at all yet.
            std::string prefs, others;
            // The counts are compared as text. prefs "1" goes on to the column test whatever else
            // is there; "0" and "0" is an empty database and is accepted; "0" and "2" belongs to
            // another program. The && stops at the first failing query, so rc still holds its
            // code.
            bool ok = pragmaValue(db, "SELECT count(*) FROM sqlite_schema WHERE name='prefs'", prefs, rc) &&
                      pragmaValue(db, "SELECT count(*) FROM sqlite_schema WHERE name<>'prefs'", others, rc);
            if (!ok) {
                result = classify(db, rc, "cannot be read", why);
            } else if (prefs == "1") {
                sqlite3_stmt* st = nullptr;
                // Only compiled, never stepped: preparing it is enough to prove that the three
                // columns exist. A missing column gives SQLITE_ERROR, which means a foreign shape,
                // while other codes go through classify because they may be temporary.
                rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &st, nullptr);
                if (rc != SQLITE_OK) {
                    why = std::string("not a preferences database: ") + sqlite3_errmsg(db);
                    result = (rc & 0xFF) == SQLITE_ERROR ? kDamaged : classify(db, rc, "cannot be read", why);
                }
                sqlite3_finalize(st);
            } else if (others != "0") {
                why = "a database of another program (no preferences table)";
                result = kDamaged;
            }
        }
    }
    sqlite3_close_v2(db);
    return result;
}
}  // namespace

namespace {
// The file holds purchase tokens: the user's alone. A new file is made 0600 before SQLite opens it,
// and SQLite gives its -wal and -shm the same mode; files left readable by others (an earlier
// version, a copy) lose those permissions.
void KeepPrivate(const std::string& path) {
    // O_EXCL makes this call succeed only when it creates the file itself. For an existing file it
    // fails without touching it, and the loop below then deals with the permissions.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        fchmod(fd, 0600);  // whatever the umask
        close(fd);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) DataFiles::MakePrivate(path + suffix);
}
}  // namespace

// Opens target into db_ and prepares the statements. Damaged can only come from the checks before
// KeepPrivate; after that point each failure is Failed, so a file accepted as ours is not moved
// aside. On any result but Ok the members may be partly filled, and CloseDatabase must release
// them.
PreferencesStore::OpenResult PreferencesStore::OpenDatabase(const std::string& target, std::string& why) {
    const bool memory = target == ":memory:";
    if (!memory) {
        struct stat st {};
        // stat follows links, so ENOENT is the answer both for a missing file and for a link whose
        // target is gone. The last branch separates the two before anything is created through the
        // link.
        if (stat(target.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                why = "not a regular file";
                return OpenResult::Damaged;
            }
            if (st.st_size > 0) {
                // An empty file skips this inspection: it has no header to test and is set up
                // below like a new one.
                Verdict v = inspect(target, st.st_size, why);
                if (v == Verdict::Damaged) return OpenResult::Damaged;
                if (v == Verdict::Failed) return OpenResult::Failed;
            }
        } else if (errno == ENOTDIR) {
            why = "a file stands where its folder should be";
            return OpenResult::Failed;  // nothing to move aside
        } else if (errno != ENOENT) {
            int e = errno;
            why = std::string("cannot be read: ") + std::strerror(e);
            return DataFiles::IsPermissionError(e) ? OpenResult::Failed : OpenResult::Damaged;
        } else if (DataFiles::Exists(target)) {
            why = "a link to nothing";
            return OpenResult::Damaged;
        }
        // Comes after the inspection, so the permissions of a file that is refused stay as they
        // were, and before SQLite opens the file, so that its companions take over the private
        // mode.
        KeepPrivate(target);
    }
    // From here the file is ours (or new): problems are not damage, the file is left alone.
    auto fail = [&](int rc, const std::string& what) {
        why = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (!memory && sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite may answer a read-write open with success and a read-only connection when the
        // file cannot be written, so the mode has to be asked for explicitly.
        why = "it can be read but not written";
        return OpenResult::Failed;
    }
    std::string value, appId;
    if (!memory) {
        if (!pragmaValue(db_, "PRAGMA journal_mode=WAL", value, rc)) return fail(rc, "cannot use it");
        if (value != "wal") {
            why = "cannot use a write-ahead log (journal mode '" + value + "')";
            return OpenResult::Failed;
        }
        if (!pragmaValue(db_, "PRAGMA application_id", appId, rc)) return fail(rc, "cannot read it");
    }
    std::string setup =
        "PRAGMA synchronous=NORMAL;"
        "PRAGMA wal_autocheckpoint=0;"
        "PRAGMA journal_size_limit=4194304;"
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    if (!memory && appId == "0")  // a new file: mark it as ours
        setup += "PRAGMA application_id=" + std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
    setup += "COMMIT;";
    rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(rc, "cannot set it up");
    }

    struct Sql {
        sqlite3_stmt** st;
        const char* text;
    };
    const Sql statements[] = {
        {&upsert_,
         "INSERT INTO prefs(key,type,value) VALUES(?1,?2,?3) "
         "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value"},
        {&select_, "SELECT type, value FROM prefs WHERE key=?1"},
        {&delete_, "DELETE FROM prefs WHERE key=?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&keys_, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const auto& sql : statements) {
        // Each handle is written straight into its member, so if a later statement fails,
        // CloseDatabase finds the earlier ones to finalize and null for the rest.
        rc = sqlite3_prepare_v3(db_, sql.text, -1, SQLITE_PREPARE_PERSISTENT, sql.st, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "cannot prepare its statements");
    }
    return OpenResult::Ok;
}

// Statements are finalized before the connection they belong to is closed. Everything is set to
// null, so a second call, as when OpenFile closes and the destructor follows, does nothing.
void PreferencesStore::CloseDatabase() {
    for (sqlite3_stmt** st : {&upsert_, &select_, &delete_, &deleteAll_, &keys_}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PreferencesStore::~PreferencesStore() {
    // The worker writes to this object's atomics, and destroying a std::thread that is still
    // joinable ends the program, so the join must come first.
    WaitForBackgroundCheckpoint();
    CloseDatabase();
}

// Checkpoint calls this with mutex_ held. That cannot deadlock, because the worker never takes the
// mutex.
void PreferencesStore::WaitForBackgroundCheckpoint() {
    if (checkpointer_.joinable()) checkpointer_.join();
}

void PreferencesStore::StartBackgroundCheckpoint() {
    if (checkpointing_.exchange(true)) return;  // one at a time
    // The previous worker has cleared the flag but its thread object is still joinable, and
    // assigning over it would end the program. The wait is short, since clearing the flag is the
    // worker's last step.
    if (checkpointer_.joinable()) checkpointer_.join();
    std::string path = path_;
    checkpointer_ = std::thread([this, path] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            // A connection that has run no statement has not opened the log yet, and its checkpoint
            // would do nothing: read the schema first.
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
            // Log is not for other threads: the result is reported by the next write.
            backgroundResult_ = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } else {
            backgroundResult_ = SQLITE_CANTOPEN;
        }
        sqlite3_close_v2(db);
        checkpointing_ = false;
    });
}

namespace {
std::function<void()>& afterCommitHook() {
    static std::function<void()> hook;
    return hook;
}
const bool hookRegistered = StaticState::Register([] { afterCommitHook() = nullptr; });

void runAfterCommitHook() {
    if (auto hook = afterCommitHook()) hook();  // a copy: the hook may replace itself
}
}  // namespace

void PreferencesStore::SetAfterCommitHook(std::function<void()> hook) { afterCommitHook() = std::move(hook); }

// Called with the lock held. The flag lasts as long as the store, so a full disk gives one error
// line instead of one for each write.
void PreferencesStore::LogWriteError(const std::string& line) {
    if (!writeErrorLogged_) Log::Error(kLog, line + "; later failures are logged as debug lines");
    else Log::Debug(kLog, line);
    writeErrorLogged_ = true;
}

// Success means the statement ran to its end, not that a row changed. The error message is read
// before reset's destructor touches the statement.
bool PreferencesStore::Write(sqlite3_stmt* st, const char* what) {
    ResetOnExit reset{st};
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        LogWriteError(std::string("could not ") + what + " (" + sqlite3_errmsg(db_) + ")" + (path_.empty() ? "" : " in " + path_));
        return false;
    }
    // Counts statements, not commits, so writes staged in a group count too, even if the group is
    // later rolled back.
    if (!path_.empty()) ++writesSinceCheckpoint_;
    return true;
}

void PreferencesStore::Committed() {
    // The exchange takes the worker's result and clears it, so one failure is reported once, and
    // on a thread that may log.
    if (int rc = backgroundResult_.exchange(SQLITE_OK); rc != SQLITE_OK)
        Log::Debug(kLog, std::string("background checkpoint failed: ") + sqlite3_errstr(rc));
    if (!path_.empty() && writesSinceCheckpoint_ >= kWritesBeforeBackgroundCheckpoint) {
        // The threshold is tested only after a commit: a group of 5000 writes passes 4096 while
        // staging but starts one checkpoint, when it ends. The count restarts even if a worker is
        // still busy and no new one starts.
        writesSinceCheckpoint_ = 0;
        StartBackgroundCheckpoint();
    }
}

// Leaves groupDepth_ alone: the callers still have to close each level they opened, and until the
// outermost one closes, the flag makes Commit refuse further writes.
void PreferencesStore::FailGroup() {
    groupFailed_ = true;
    // Some errors (a full disk, an I/O error) have already ended the transaction.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Outside a group SQLite is in autocommit mode, so a successful write() is already committed when
// it returns. Inside one, the write is only staged, and neither the checkpoint count is tested nor
// the hook run until CommitGroup.
template <class WriteFn>
bool PreferencesStore::Commit(WriteFn&& write) {
    {
        std::lock_guard lock(mutex_);
        if (groupDepth_ > 0) {
            if (groupFailed_) return false;  // the group is lost already: nothing more is staged
            bool staged = write();
            if (!staged) FailGroup();
            return staged;
        }
        if (!write()) return false;
        Committed();
        if (path_.empty()) return true;
    }
    // mutex_ is not recursive, so a hook that read or wrote this store would deadlock if it ran
    // inside the block above.
    runAfterCommitHook();
    return true;
}

bool PreferencesStore::BeginGroup() {
    std::lock_guard lock(mutex_);
    // The depth grows even when the group has failed or fails to start below, which is why a false
    // answer still needs its CommitGroup or RollbackGroup.
    if (groupDepth_++ > 0) return !groupFailed_;
    groupFailed_ = false;
    if (!db_) {
        groupFailed_ = true;
        return false;
    }
    // IMMEDIATE takes the write lock now, so a conflict with another connection shows here and not
    // at some later write in the middle of the group.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogWriteError(std::string("could not start a group of writes (") + sqlite3_errmsg(db_) + ")" +
                      (path_.empty() ? "" : " in " + path_));
        FailGroup();
        return false;
    }
    return true;
}

bool PreferencesStore::CommitGroup() {
    {
        std::lock_guard lock(mutex_);
        if (groupDepth_ == 0) return false;  // no group is open: nothing was staged
        // With two levels open, the inner call goes from 2 to 1 and only reports; the outer one
        // goes from 1 to 0 and commits.
        if (--groupDepth_ > 0) return !groupFailed_;
        const bool failed = groupFailed_;
        groupFailed_ = false;
        // FailGroup has already rolled back, so there is no transaction left to end.
        if (failed) return false;
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            LogWriteError(std::string("could not commit a group of writes (") + sqlite3_errmsg(db_) + ")" +
                          (path_.empty() ? "" : " in " + path_) + "; none of them was stored");
            // A COMMIT refused as busy leaves the transaction open, and later single writes would
            // silently join it. The flag is cleared again because no group is open any more.
            FailGroup();
            groupFailed_ = false;
            return false;
        }
        Committed();
        if (path_.empty()) return true;
    }
    runAfterCommitHook();
    return true;
}

void PreferencesStore::RollbackGroup() {
    std::lock_guard lock(mutex_);
    if (groupDepth_ == 0) return;
    FailGroup();
    // From an inner level the flag stays set: after two BeginGroup calls, a rollback takes the
    // depth from 2 to 1, and the outer CommitGroup then answers false. Only the outermost rollback
    // clears it.
    if (--groupDepth_ == 0) groupFailed_ = false;
}

bool PreferencesStore::inGroup() const {
    std::lock_guard lock(mutex_);
    return groupDepth_ > 0;
}

bool PreferencesStore::groupFailed() const {
    std::lock_guard lock(mutex_);
    return groupDepth_ > 0 && groupFailed_;
}

bool PreferencesStore::SetInt(std::string_view key, int value) {
    return Commit([&] {
        if (!upsert_ || !bindText(upsert_, 1, key)) return false;
        sqlite3_bind_int(upsert_, 2, int(ValueType::Int));
        sqlite3_bind_int64(upsert_, 3, value);
        return Write(upsert_, "store a preference");
    });
}

bool PreferencesStore::SetFloat(std::string_view key, float value) {
    return Commit([&] {
        if (!upsert_ || !bindText(upsert_, 1, key)) return false;
        sqlite3_bind_int(upsert_, 2, int(ValueType::Float));
        sqlite3_bind_double(upsert_, 3, double(value));  // every float is exact as a double
        return Write(upsert_, "store a preference");
    });
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return Commit([&] {
        if (!upsert_ || !bindText(upsert_, 1, key)) return false;
        sqlite3_bind_int(upsert_, 2, int(ValueType::String));
        if (!bindText(upsert_, 3, value)) {
            // The key is already bound by pointer, and Write, which would have cleared it, is not
            // reached.
            sqlite3_clear_bindings(upsert_);
            return false;
        }
        return Write(upsert_, "store a preference");
    });
}

// Needs the lock and a ResetOnExit in the caller, because the row stays open for its columns to be
// read. An error while stepping looks the same as an absent key.
bool PreferencesStore::Find(std::string_view key) const {
    if (!select_ || !bindText(select_, 1, key)) return false;
    return sqlite3_step(select_) == SQLITE_ROW;
}

int PreferencesStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    if (!select_) return def;
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != int(ValueType::Int) ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER)
        return def;
    sqlite3_int64 v = sqlite3_column_int64(select_, 1);
    // The column can hold 64 bits, so a stored 3000000000 is above INT_MAX and gives the default
    // instead of a wrapped number.
    return v < INT_MIN || v > INT_MAX ? def : int(v);
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    if (!select_) return def;
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != int(ValueType::Float)) return def;
    int t = sqlite3_column_type(select_, 1);
    if (t == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL
    if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return def;
    return float(sqlite3_column_double(select_, 1));
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    if (!select_) return std::string(def);
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != int(ValueType::String) ||
        sqlite3_column_type(select_, 1) != SQLITE_TEXT)
        return std::string(def);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    // The length is asked after the text, so it counts the bytes of that same form. Using it keeps
    // embedded NULs: "a", NUL, "b" comes back as 3 bytes.
    int n = sqlite3_column_bytes(select_, 1);
    return text ? std::string(text, size_t(n)) : std::string();
}

// Ignores the type: after SetInt this is true, although GetString on the same key gives its
// default.
bool PreferencesStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!select_) return false;
    ResetOnExit reset{select_};
    return Find(key);
}

// Deleting an absent key succeeds, since a DELETE that matches no row still runs to its end.
bool PreferencesStore::DeleteKey(std::string_view key) {
    return Commit([&] {
        if (!delete_ || !bindText(delete_, 1, key)) return false;
        return Write(delete_, "delete a preference");
    });
}

bool PreferencesStore::DeleteAll() {
    return Commit([&] { return deleteAll_ && Write(deleteAll_, "delete every preference"); });
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    if (!keys_) return keys;
    ResetOnExit reset{keys_};
    while (sqlite3_step(keys_) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        keys.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(keys_, 0)));
    }
    return keys;
}

bool PreferencesStore::Checkpoint() {
    std::lock_guard lock(mutex_);
    if (groupDepth_ > 0) return false;  // the open transaction would keep the log as it is
    if (!db_ || path_.empty()) return true;
    WaitForBackgroundCheckpoint();  // two checkpointers would make this one fail as busy
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Restarted even when the checkpoint failed, so the next background one is a full 4096 writes
    // away.
    writesSinceCheckpoint_ = 0;
    if (rc != SQLITE_OK) {
        Log::Debug(kLog, std::string("checkpoint failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}
