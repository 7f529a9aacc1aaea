/*
 * Checks the store that keeps typed values by key in an SQLite file, or in memory by choice or
 * when the file cannot be used. A write outside a group is committed to the write-ahead log at
 * once, and a checkpoint later copies the log into the main file. Opening a damaged or foreign
 * file renames it with a time stamp and starts an empty one. Tests look at the result from
 * outside, through a second SQLite connection, file sizes, overwritten bytes and child processes
 * that are killed. Groups nest, and only the outermost commit stores anything.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "../json/CommaLocale.h"
#include "StorageFixture.h"
#include "platform/device/Clock.h"
#include "platform/storage/PreferencesStore.h"

namespace {
// The helpers work on the file without the store, so a mistake in the store cannot hide itself in
// a check.
class PreferencesStoreTest : public StorageFixture {
protected:
    std::string Db() const { return tmp.File("prefs.db"); }

    // A closed file store holding `n` keys "k<i>" with texts of `size` bytes.
    void MakeStore(const std::string& path, int n, size_t size) {
        // The store closes at the end of the function. As the last connection it copies its log
        // into the main file, so callers can damage that file alone. The letters repeat after 26
        // keys: k0 and k26 both hold 'a'.
        auto s = PreferencesStore::OpenFile(path);
        for (int i = 0; i < n; ++i) s->SetString("k" + std::to_string(i), std::string(size, char('a' + i % 26)));
    }
    // Gives the first column of the first row as text. A failed open, a failed statement, no row
    // and NULL all give an empty string, so callers compare with a value that is not empty.
    static std::string Query(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
                // The text belongs to the statement, so it is copied before sqlite3_finalize frees
                // it.
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out = t ? t : "";
            }
            sqlite3_finalize(st);
        }
        // SQLite wants the handle closed even after a failed open. It comes after the finalize
        // because sqlite3_close refuses while a statement is left.
        sqlite3_close(db);
        return out;
    }
    // Creates the file if it is missing. ASSERT needs a function returning void and ends just this
    // helper, not the test that called it.
    static void Exec(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // A missing file gives -1, which no real size can equal; an empty file gives 0.
    static off_t SizeOf(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
    }
    // "r+b" changes bytes in place without cutting the file, and fails if it does not exist.
    static void Overwrite(const std::string& path, off_t at, const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, long(at), SEEK_SET);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // Opens a damaged file and checks what the player and the maintainer see.
    void ExpectMovedAside(const std::string& original, const std::string& why) {
        // Fixes the time so that the name in `aside` below can be written out in full.
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0));
        lines.clear();
        auto s = PreferencesStore::OpenFile(Db());
        const std::string aside = Db() + ".damaged-20261226T130500Z";
        EXPECT_EQ(s->movedAsideTo(), aside) << why;
        EXPECT_TRUE(s->persistent()) << why;
        EXPECT_EQ(s->GetInt("k0", -1), -1) << why;  // defaults
        EXPECT_TRUE(s->Keys().empty()) << why;
        // An ASSERT, because the checks below read lines[0], which must exist.
        ASSERT_EQ(LinesOf("PreferencesStore"), 1u) << why;
        EXPECT_EQ(lines.size(), 1u) << why;
        EXPECT_NE(lines[0].find(Db()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        // The damaged file is kept byte for byte, and the new file works and lasts.
        if (!original.empty()) {
            // Compared as a bool so that a failure does not print a whole binary file. Callers
            // pass an empty `original` when there are no bytes to compare, as for a folder or a
            // link to nothing.
            EXPECT_EQ(TempFolder::Read(aside) == original, true) << why << ": the damaged file was changed";
        }
        EXPECT_TRUE(s->SetInt("fresh", 7));
        // Closed first, so that the second open reads from disk. It must find the new file sound
        // and move nothing.
        s.reset();
        auto again = PreferencesStore::OpenFile(Db());
        EXPECT_EQ(again->GetInt("fresh"), 7) << why;
        EXPECT_TRUE(again->movedAsideTo().empty()) << why;
    }
};
}  // namespace

TEST_F(PreferencesStoreTest, ValuesOfEachTypeWithDefaults) {
    auto s = PreferencesStore::OpenMemory();
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(s->GetInt("coins"), 0);
    EXPECT_EQ(s->GetInt("diff", 1), 1);
    EXPECT_EQ(s->GetFloat("music_volume", 0.5f), 0.5f);
    EXPECT_EQ(s->GetString("own_name", "Tolbrand"), "Tolbrand");
    EXPECT_EQ(s->GetString("lang"), "");
    EXPECT_FALSE(s->HasKey("coins"));
    EXPECT_TRUE(s->SetInt("coins", 42));
    EXPECT_TRUE(s->SetFloat("music_volume", 0.25f));
    EXPECT_TRUE(s->SetString("own_name", "Zoë"));
    EXPECT_EQ(s->GetInt("coins"), 42);
    EXPECT_EQ(s->GetFloat("music_volume"), 0.25f);
    EXPECT_EQ(s->GetString("own_name"), "Zoë");
    EXPECT_TRUE(s->HasKey("coins"));
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"coins", "music_volume", "own_name"}));
    EXPECT_TRUE(s->DeleteKey("coins"));
    EXPECT_FALSE(s->HasKey("coins"));
    EXPECT_EQ(s->GetInt("coins", -5), -5);
    // Deleting a key that is not there counts as success: the wanted state is already reached.
    EXPECT_TRUE(s->DeleteKey("never-there"));
    EXPECT_TRUE(s->DeleteAll());
    EXPECT_TRUE(s->Keys().empty());
    EXPECT_EQ(s->GetString("own_name", "d"), "d");
    // With no file behind the store a checkpoint has nothing to do and still answers true, so
    // callers need not ask which kind of store they have.
    EXPECT_TRUE(s->Checkpoint());
}

TEST_F(PreferencesStoreTest, AKeyChangesTypeAndOtherTypesReadAsDefault) {
    auto s = PreferencesStore::OpenMemory();
    s->SetInt("k", 5);
    // A value is read only as the type it was last written with. The int 5 is not converted to
    // 5.0f, and the text "5" below is not parsed as a number; both give the caller's default.
    EXPECT_EQ(s->GetFloat("k", -1), -1.0f);
    EXPECT_EQ(s->GetString("k", "d"), "d");
    s->SetString("k", "5");
    EXPECT_EQ(s->GetInt("k", -1), -1);
    EXPECT_EQ(s->GetString("k"), "5");
    s->SetFloat("k", 5.0f);
    EXPECT_EQ(s->GetInt("k", -1), -1);
    EXPECT_EQ(s->GetString("k", "d"), "d");
    EXPECT_EQ(s->GetFloat("k"), 5.0f);
    s->SetInt("k", 6);
    EXPECT_EQ(s->GetInt("k"), 6);
    // Four writes under three types leave one key: a new type replaces the old value and does not
    // sit beside it.
    EXPECT_EQ(s->Keys().size(), 1u);
}

TEST_F(PreferencesStoreTest, NumbersKeepEveryBit) {
    auto s = PreferencesStore::OpenMemory();
    for (int v : {0, 1, -1, INT_MAX, INT_MIN, 123456789}) {
        s->SetInt("i", v);
        EXPECT_EQ(s->GetInt("i"), v);
    }
    // The list takes the edges of float: negative zero, the largest and smallest normal values,
    // 1e-45f as the smallest value above zero, and both infinities. 16777217 is 2^24 + 1, which a
    // float cannot hold, so 16777216 is what goes in and must come out.
    for (float v : {0.1f, -0.0f, 1.0f / 3, FLT_MAX, -FLT_MAX, FLT_MIN, 1e-45f, 16777217.0f, 10.0f,
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        s->SetFloat("f", v);
        EXPECT_EQ(s->GetFloat("f"), v);
        // -0.0f equals 0.0f, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(s->GetFloat("f")), std::signbit(v)) << v;
    }
    // NaN is unequal to itself, hence isnan. SQLite turns a NaN bound as a number into NULL, yet
    // the store must not answer with the default 0 here.
    s->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(s->GetFloat("f")));
}

TEST_F(PreferencesStoreTest, KeysAndTextsAreStoredVerbatim) {
    auto s = PreferencesStore::OpenFile(Db());
    // Texts that would break SQL built by joining strings, look like statement parameters, are
    // empty, or contain a NUL byte. Each serves both as a key and as a value.
    const std::vector<std::string> texts = {
        "O'Brien; DROP TABLE prefs;--",
        "\"quoted\" and 'single'",
        "' OR '1'='1",
        "?1 :name @x $y %_",
        "",
        "ключ 👻 é",
        std::string("nul\0inside", 10),
        std::string(10000, 'x'),
        "trailing space ",
        "line\nbreak\ttab\\",
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each key gets the next text as its value, and the last key wraps around to the first
        // text. A mix-up between key and value would therefore show.
        EXPECT_TRUE(s->SetString(texts[i], texts[(i + 1) % texts.size()]));
        EXPECT_TRUE(s->SetInt("int:" + texts[i], int(i)));
    }
    s.reset();
    s = PreferencesStore::OpenFile(Db());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(s->HasKey(texts[i])) << i;
        EXPECT_EQ(s->GetString(texts[i]), texts[(i + 1) % texts.size()]) << i;
        EXPECT_EQ(s->GetInt("int:" + texts[i], -1), int(i)) << i;
    }
    // Ten texts, each with a text key and an "int:" key, make 20 keys.
    EXPECT_EQ(s->Keys().size(), 2 * texts.size());
    EXPECT_FALSE(s->HasKey("O'Brien"));
    EXPECT_FALSE(s->HasKey("nul"));  // the whole key, not up to the NUL
    // The key holds SQL, but it must delete exactly one row: 19 keys remain and the table is still
    // there.
    EXPECT_TRUE(s->DeleteKey("O'Brien; DROP TABLE prefs;--"));
    EXPECT_EQ(s->Keys().size(), 2 * texts.size() - 1);
    std::string bigValue(1 << 20, 'v');
    EXPECT_TRUE(s->SetString("big", bigValue));
    EXPECT_EQ(s->GetString("big"), bigValue);
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopening) {
    {
        auto s = PreferencesStore::OpenFile(tmp.File("deep/folders/prefs.db"));  // folders are made
        EXPECT_TRUE(s->persistent());
        EXPECT_EQ(s->path(), tmp.File("deep/folders/prefs.db"));
        s->SetInt("coins", 120);
        s->SetFloat("sensivityFactor", 10.5f);
        s->SetString("shop_data", R"({"items":[{"id":101}]})");
        s->SetInt("gone", 1);
        // A deletion has to survive reopening just as a value does.
        s->DeleteKey("gone");
    }
    auto s = PreferencesStore::OpenFile(tmp.File("deep/folders/prefs.db"));
    EXPECT_EQ(s->GetInt("coins"), 120);
    EXPECT_EQ(s->GetFloat("sensivityFactor"), 10.5f);
    EXPECT_EQ(s->GetString("shop_data"), R"({"items":[{"id":101}]})");
    EXPECT_FALSE(s->HasKey("gone"));
    // An ordinary open and close logs nothing; a line means that something went wrong.
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferencesStoreTest, UsesAWriteAheadLogAndChecksPointsOnlyWhenAsked) {
    auto s = PreferencesStore::OpenFile(Db());
    // Asked through a separate connection, since the journal mode is recorded in the file itself
    // and is not a setting of the store's own connection.
    EXPECT_EQ(Query(Db(), "PRAGMA journal_mode"), "wal");
    // The id in the file is how the store can tell its own database from another program's.
    EXPECT_EQ(Query(Db(), "PRAGMA application_id"), std::to_string(0x434C5354));
    s->SetInt("first", 1);
    // Each write is committed: another connection sees it at once.
    EXPECT_EQ(Query(Db(), "SELECT value FROM prefs WHERE key='first'"), "1");
    // Brings the main file up to date, so that any growth measured later comes from the writes
    // that follow.
    s->Checkpoint();
    off_t before = SizeOf(Db());
    // More writes than SQLite's default auto-checkpoint (1000 pages) leave the main file alone...
    for (int i = 0; i < 1500; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'x'));
    EXPECT_EQ(SizeOf(Db()), before);
    // Each of the 1500 writes is its own commit and adds at least one page to the log. The log is
    // thus past 1000 pages of 4096 bytes, where SQLite would by default have copied it in.
    EXPECT_GT(SizeOf(Db() + "-wal"), 1000 * 4096);
    // ...until Checkpoint() copies them in.
    EXPECT_TRUE(s->Checkpoint());
    EXPECT_GT(SizeOf(Db()), before);
    // The 1500 keys of the loop and "first".
    EXPECT_EQ(Query(Db(), "SELECT count(*) FROM prefs"), "1501");
}

TEST_F(PreferencesStoreTest, AKilledProcessLosesNoCommittedWrite) {
    // The child writes 500 values, reports, and waits to be killed (no close, no checkpoint).
    int pipefd[2];
    // The pipe lets the parent wait until all writes have returned, with no guess at how long they
    // take.
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        auto s = PreferencesStore::OpenFile(Db());
        bool ok = true;
        for (int i = 1; i <= 500; ++i) {
            ok = ok && s->SetInt("counter", i);
            ok = ok && s->SetString("key" + std::to_string(i), "value" + std::to_string(i));
        }
        char done = ok ? 'y' : 'n';
        (void)!write(pipefd[1], &done, 1);
        // The child never leaves this block, so the store's destructor does not run and cannot
        // tidy the file. It also keeps the child from going on with the parent's tests.
        for (;;) pause();
    }
    // The parent gives up its own writing end. Otherwise its read would wait forever if the child
    // died before reporting.
    close(pipefd[1]);
    char done = 0;
    ASSERT_EQ(read(pipefd[0], &done, 1), 1);
    close(pipefd[0]);
    EXPECT_EQ(done, 'y');
    // SIGKILL cannot be caught, so no clean-up code runs in the child.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Makes sure the child was ended by the signal and did not exit by itself, which would prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto s = PreferencesStore::OpenFile(Db());
    EXPECT_EQ(s->GetInt("counter"), 500);
    for (int i = 1; i <= 500; ++i) ASSERT_EQ(s->GetString("key" + std::to_string(i)), "value" + std::to_string(i)) << i;
    // Values left in the log by a killed game are recovered silently; that is not damage and
    // nothing is logged.
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferencesStoreTest, AKillInTheMiddleOfWritingLosesNothingReported) {
    // The child reports each write once it returned; the parent kills it while it is still writing.
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        auto s = PreferencesStore::OpenFile(Db());
        for (int i = 1;; ++i) {
            // The number is sent only after SetInt has returned true, so every number the parent
            // reads stands for a write reported as stored. The exit codes 3 and 4 tell a refused
            // write from a broken pipe.
            if (!s->SetInt("n" + std::to_string(i), i)) _exit(3);
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    close(pipefd[1]);
    // `last` is the highest number read. The child may have stored more by the time it dies, but
    // only what was reported is checked.
    int last = 0, got = 0;
    while (last < 300 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    // Killed before the reading end is closed; the other way round, the child could die of SIGPIPE
    // instead.
    kill(pid, SIGKILL);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 300);

    auto s = PreferencesStore::OpenFile(Db());
    for (int i = 1; i <= last; ++i) ASSERT_EQ(s->GetInt("n" + std::to_string(i), -1), i) << i;
}

TEST_F(PreferencesStoreTest, ATextFileIsMovedAside) {
    const std::string text = "this is not a database, just some text the player put here\n";
    TempFolder::Write(Db(), text);
    ExpectMovedAside(text, "text");
}

TEST_F(PreferencesStoreTest, ADatabaseWithADamagedPageIsMovedAside) {
    // 400 texts of 100 bytes are 40,000 bytes, so the table needs several pages and its root is
    // not the whole of it.
    MakeStore(Db(), 400, 100);
    ASSERT_FALSE(std::filesystem::exists(Db() + "-wal"));  // closed: everything is in the main file
    Overwrite(Db(), 4096, std::string(4096, '\xA5'));        // page 2, the table's root
    // The file is read after the overwriting, so what must be kept byte for byte is the damaged
    // content. Page 1 with the header is still good here: the damage shows only when the table is
    // read.
    ExpectMovedAside(TempFolder::Read(Db()), "page");
}

TEST_F(PreferencesStoreTest, ATruncatedDatabaseIsMovedAside) {
    MakeStore(Db(), 2000, 200);
    off_t size = SizeOf(Db());
    ASSERT_GT(size, 40 * 4096);
    // Keeps two fifths of a file of more than 40 pages. The header survives but describes a longer
    // file than there is.
    ASSERT_EQ(truncate(Db().c_str(), size * 2 / 5), 0);
    ExpectMovedAside(TempFolder::Read(Db()), "truncated");
}

TEST_F(PreferencesStoreTest, ADamagedHeaderIsMovedAside) {
    MakeStore(Db(), 10, 10);
    // Changes a single character of the signature, the 3 of "SQLite format 3", and leaves all data
    // intact.
    Overwrite(Db(), 0, "SQLite format 9");
    ExpectMovedAside(TempFolder::Read(Db()), "header");
}

TEST_F(PreferencesStoreTest, AnotherProgramsDatabaseIsMovedAside) {
    // A sound database, but with another application id. Using it would mix the game's table into
    // another program's file, so it is set aside unharmed.
    Exec(Db(), "PRAGMA application_id=1234; CREATE TABLE t(x); INSERT INTO t VALUES(1);");
    ExpectMovedAside(TempFolder::Read(Db()), "foreign");
}

TEST_F(PreferencesStoreTest, APrefsTableOfAnotherShapeIsMovedAside) {
    // The table has the right name but other columns than the `key` and `value` the queries here
    // use, so a matching table name is not enough to accept a file.
    Exec(Db(), "CREATE TABLE prefs(name TEXT, data BLOB);");
    ExpectMovedAside(TempFolder::Read(Db()), "shape");
}

TEST_F(PreferencesStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
    ASSERT_TRUE(std::filesystem::create_directory(Db()));
    TempFolder::Write(Db() + "/inside.txt", "kept");
    // A folder has no bytes to compare, so the content check is skipped and the file inside is
    // checked below instead.
    ExpectMovedAside("", "folder");
    EXPECT_EQ(TempFolder::Read(Db() + ".damaged-20261226T130500Z/inside.txt"), "kept");
}

TEST_F(PreferencesStoreTest, ALinkToNothingIsMovedAside) {
    // The path exists as a link, but its target does not. SQLite could follow the link and create
    // the database at the far end.
    ASSERT_EQ(symlink(tmp.File("nowhere.db").c_str(), Db().c_str()), 0);
    ExpectMovedAside("", "dangling");
    // The link itself was renamed, and nothing was made where it points.
    EXPECT_FALSE(std::filesystem::exists(tmp.File("nowhere.db")));
}

TEST_F(PreferencesStoreTest, TheWriteAheadLogMovesWithTheDamagedFile) {
    TempFolder::Write(Db(), "garbage garbage garbage");
    TempFolder::Write(Db() + "-wal", "old log");
    TempFolder::Write(Db() + "-shm", "old index");
    // SQLite finds a log by the main file's name. If the old -wal stayed behind, it would lie
    // beside the new database and be missing from the damaged one.
    ExpectMovedAside("garbage garbage garbage", "wal");
    EXPECT_EQ(TempFolder::Read(Db() + ".damaged-20261226T130500Z-wal"), "old log");
    EXPECT_EQ(TempFolder::Read(Db() + ".damaged-20261226T130500Z-shm"), "old index");
}

TEST_F(PreferencesStoreTest, AnEarlierDamagedFileIsNeverReplaced) {
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0));
    const std::string stamp = Db() + ".damaged-20261226T130500Z";
    TempFolder::Write(stamp, "first damaged");
    TempFolder::Write(stamp + "-2", "second damaged");
    TempFolder::Write(Db(), "third damaged");
    auto s = PreferencesStore::OpenFile(Db());
    // The stamped name and the one ending in -2 are taken, so the next free number is 3. Two files
    // damaged within the same second thus both survive.
    EXPECT_EQ(s->movedAsideTo(), stamp + "-3");
    EXPECT_EQ(TempFolder::Read(stamp), "first damaged");
    EXPECT_EQ(TempFolder::Read(stamp + "-2"), "second damaged");
    EXPECT_EQ(TempFolder::Read(stamp + "-3"), "third damaged");
    EXPECT_EQ(LinesOf("PreferencesStore"), 1u);
}

TEST_F(PreferencesStoreTest, AnEmptyFileIsANewStoreNotDamage) {
    // Zero bytes are a valid empty database to SQLite, for example when a game was stopped just
    // after creating the file.
    TempFolder::Write(Db(), "");
    auto s = PreferencesStore::OpenFile(Db());
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(s->movedAsideTo().empty());
    EXPECT_TRUE(s->SetInt("a", 1));
    EXPECT_TRUE(lines.empty());
    // The log and its index are listed because the store is still open; no set-aside name is among
    // them.
    EXPECT_EQ(tmp.Names(), (std::vector<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal"}));
}

TEST_F(PreferencesStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    TempFolder::Write(tmp.File("afile"), "x");
    // "afile" is a plain file, so no folder of that name can be made. The fault is in the path and
    // not in a database, so nothing is moved.
    auto s = PreferencesStore::OpenFile(tmp.File("afile/prefs.db"));
    EXPECT_FALSE(s->persistent());
    EXPECT_TRUE(s->SetInt("a", 3));
    EXPECT_EQ(s->GetInt("a"), 3);
    ASSERT_EQ(LinesOf("PreferencesStore"), 1u);
    EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("left untouched"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_EQ(TempFolder::Read(tmp.File("afile")), "x");
    EXPECT_EQ(tmp.Names(), (std::vector<std::string>{"afile"}));
}

TEST_F(PreferencesStoreTest, FloatsReadBackUnderACommaLocale) {
    // Formatting a number by the C locale would give "0,75" here, and parsing it back could stop
    // at the comma.
    CommaLocale comma;
    auto s = PreferencesStore::OpenFile(Db());
    s->SetFloat("opacityFactor", 0.75f);
    s.reset();
    s = PreferencesStore::OpenFile(Db());
    EXPECT_EQ(s->GetFloat("opacityFactor"), 0.75f);
    // SQLite's own cast writes a point whatever the locale is. 0.75 is exact in binary, so the
    // text has no further digits.
    EXPECT_EQ(Query(Db(), "SELECT CAST(value AS TEXT) FROM prefs WHERE key='opacityFactor'"), "0.75");
}

TEST_F(PreferencesStoreTest, AGameThatNeverCheckpointsGetsOneInTheBackground) {
    auto s = PreferencesStore::OpenFile(Db());
    // Starts from an empty count and a main file that is up to date, so the size below changes
    // only through a later checkpoint.
    s->Checkpoint();
    off_t before = SizeOf(Db());
    const int n = PreferencesStore::kWritesBeforeBackgroundCheckpoint;
    // One write short of the limit, so the wait that follows has no checkpoint to wait for and the
    // file must be unchanged.
    for (int i = 0; i < n - 1; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'x'));
    s->WaitForBackgroundCheckpoint();
    EXPECT_EQ(SizeOf(Db()), before);  // not yet
    s->SetString("last", "x");
    // The copying is done by a worker, so the size may be read only after waiting for it.
    s->WaitForBackgroundCheckpoint();
    EXPECT_GT(SizeOf(Db()), before);  // the worker copied the log in
    EXPECT_EQ(s->GetString("last"), "x");
    EXPECT_TRUE(s->SetInt("after", 1));  // writes go on as before
    EXPECT_TRUE(s->Checkpoint());
    EXPECT_TRUE(lines.empty());
}

namespace {
// Each group test runs on a store in memory and on a file.
class PreferencesStoreGroupTest : public StorageFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The file variant uses the same path each time, so a second call reopens what the first one
    // stored, while the memory variant starts empty again.
    std::unique_ptr<PreferencesStore> Open() {
        return GetParam() ? PreferencesStore::OpenFile(tmp.File("prefs.db")) : PreferencesStore::OpenMemory();
    }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, PreferencesStoreGroupTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PreferencesStoreGroupTest, AGroupLandsInOneCommitAndReadsSeeItsValues) {
    auto s = Open();
    ASSERT_TRUE(s->SetInt("coins", 100));
    int commits = 0;
    // The hook is static and refers to the local `commits`, so it has to be removed before the
    // test ends. It is set after the first write, which is therefore not counted.
    PreferencesStore::SetAfterCommitHook([&] { ++commits; });
    ASSERT_TRUE(s->BeginGroup());
    EXPECT_TRUE(s->inGroup());
    EXPECT_TRUE(s->SetInt("coins", 40));
    EXPECT_TRUE(s->SetString("owned", "101"));
    EXPECT_TRUE(s->DeleteKey("offer"));
    EXPECT_EQ(s->GetInt("coins"), 40);  // staged values are read back inside the group
    EXPECT_EQ(s->GetString("owned"), "101");
    EXPECT_FALSE(s->Checkpoint());  // waits for the group to end
    // Three writes are staged, and none has been committed by itself.
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(s->CommitGroup());
    EXPECT_FALSE(s->inGroup());
    EXPECT_EQ(commits, GetParam() ? 1 : 0);  // only commits that reach a file
    EXPECT_TRUE(s->SetInt("plays", 1));
    // A write outside a group is a commit of its own, so on a file the count goes from 1 to 2.
    EXPECT_EQ(commits, GetParam() ? 2 : 0);
    PreferencesStore::SetAfterCommitHook(nullptr);
    EXPECT_EQ(s->GetInt("coins"), 40);
    EXPECT_EQ(s->GetString("owned"), "101");
    EXPECT_TRUE(s->Checkpoint());
    EXPECT_TRUE(lines.empty());
}

TEST_P(PreferencesStoreGroupTest, AnAbandonedGroupStoresNothing) {
    // How the group ends, from the inside out, and what the outermost commit answers.
    enum class End { CommitBoth, RollbackInner, RollbackOuter, InnerCommitThenRollbackOuter };
    for (End end : {End::CommitBoth, End::RollbackInner, End::RollbackOuter, End::InnerCommitThenRollbackOuter}) {
        auto s = Open();
        // The file variant still holds the values of the previous round, so each round clears them
        // first.
        ASSERT_TRUE(s->DeleteAll());
        ASSERT_TRUE(s->SetInt("coins", 100));
        ASSERT_TRUE(s->BeginGroup());
        EXPECT_TRUE(s->SetInt("coins", 40));
        ASSERT_TRUE(s->BeginGroup());  // an inner group joins the outer one
        EXPECT_TRUE(s->SetString("owned", "101"));
        bool committed = false;
        switch (end) {
        case End::CommitBoth:
            EXPECT_TRUE(s->CommitGroup());
            // Two groups were begun and one has ended, so the store is still in a group and
            // nothing is final yet.
            EXPECT_TRUE(s->inGroup());
            committed = s->CommitGroup();
            break;
        case End::RollbackInner:
            // Giving up the inner group spoils the whole, but the outer level is still open and
            // must be ended by its own call, the commit below that answers false.
            s->RollbackGroup();
            EXPECT_TRUE(s->groupFailed());
            EXPECT_FALSE(s->SetInt("late", 1));  // refused: the group is lost
            committed = s->CommitGroup();
            break;
        case End::RollbackOuter:
            // One call for each level; the second one leaves the group.
            s->RollbackGroup();
            s->RollbackGroup();
            break;
        case End::InnerCommitThenRollbackOuter:
            // True from an inner commit is no promise: the rollback of the outer group that
            // follows still discards the values.
            EXPECT_TRUE(s->CommitGroup());
            s->RollbackGroup();
            break;
        }
        EXPECT_FALSE(s->inGroup()) << int(end);
        const bool stored = end == End::CommitBoth;
        EXPECT_EQ(committed, stored) << int(end);
        // 40 if everything was committed, otherwise the 100 from before the group. The same rule
        // decides whether "owned" exists.
        EXPECT_EQ(s->GetInt("coins"), stored ? 40 : 100) << int(end);
        EXPECT_EQ(s->HasKey("owned"), stored) << int(end);
        EXPECT_FALSE(s->HasKey("late")) << int(end);
        // The store goes on as usual after the group.
        EXPECT_TRUE(s->SetInt("after", 1)) << int(end);
        s.reset();
        s = Open();
        // Only a file can be checked after reopening; a new store in memory is empty.
        if (GetParam()) {
            EXPECT_EQ(s->GetInt("coins"), stored ? 40 : 100) << int(end);
            EXPECT_EQ(s->GetInt("after"), 1) << int(end);
        }
    }
    EXPECT_TRUE(lines.empty());
}

TEST_P(PreferencesStoreGroupTest, ACommitWithoutAGroupIsRefused) {
    auto s = Open();
    EXPECT_FALSE(s->CommitGroup());
    // Without a group this must do nothing. In particular it may not leave the store counting
    // below zero, which would upset the write that follows.
    s->RollbackGroup();  // nothing to abandon
    EXPECT_FALSE(s->inGroup());
    EXPECT_TRUE(s->SetInt("a", 1));
    EXPECT_EQ(s->GetInt("a"), 1);
}

TEST_P(PreferencesStoreGroupTest, AStoreClosedWithAnOpenGroupKeepsNoneOfIt) {
    {
        auto s = Open();
        ASSERT_TRUE(s->SetInt("coins", 100));
        ASSERT_TRUE(s->BeginGroup());
        ASSERT_TRUE(s->SetInt("coins", 40));
    }
    // A store in memory is gone together with its values, so there is nothing left to look at.
    if (!GetParam()) return;
    auto s = Open();
    // Closing does not commit on the caller's behalf: the staged 40 is dropped and the earlier 100
    // stays.
    EXPECT_EQ(s->GetInt("coins"), 100);
}

TEST_F(PreferencesStoreTest, AGameKilledAroundAGroupCommitKeepsAllOfItOrNone) {
    // The child dies in the after-commit hook of the group's commit, or just before that commit.
    for (bool afterCommit : {true, false}) {
        SCOPED_TRACE(afterCommit ? "killed after the commit" : "killed before the commit");
        // The first round's child died without closing, so its log may be left. All three files
        // go, or the second round could start with the values of the first.
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((Db() + suffix).c_str());
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto s = PreferencesStore::OpenFile(Db());
            if (!s->SetInt("coins", 100)) _exit(3);
            // Set after the write of 100, so that this commit does not end the child. _exit skips
            // destructors, which makes it like a sudden death right after the commit.
            PreferencesStore::SetAfterCommitHook([] { _exit(0); });
            s->BeginGroup();
            s->SetInt("coins", 40);
            s->SetString("owned", "101");
            // At this point 40 and "owned" are staged and not committed, so the next open must
            // find 100 and no "owned".
            if (!afterCommit) _exit(0);
            s->CommitGroup();
            _exit(4);  // the hook did not run
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 0 means that the child died at the intended place; 3 means the first write
        // failed, and 4 that the commit came back without running the hook.
        ASSERT_EQ(WEXITSTATUS(status), 0);
        auto s = PreferencesStore::OpenFile(Db());
        EXPECT_EQ(s->GetInt("coins"), afterCommit ? 40 : 100);
        EXPECT_EQ(s->HasKey("owned"), afterCommit);
    }
}
