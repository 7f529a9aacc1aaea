// The data folder and the files in it are the user's alone, and files the user's modes forbid are
// left as they are instead of being taken for damage.
#include <sys/stat.h>

#include <filesystem>

#include "StorageFixture.h"
#include "platform/device/Clock.h"
#include "platform/device/DataFiles.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/ProtectedStorage.h"

namespace {
// The first three tests set the umask to 022, so a private mode they find must come from the
// storage code and not from the mask of whoever runs them. The last one takes permissions away and
// looks at what opening does then.
class FileModesTest : public StorageFixture {
protected:
    // The destructor runs even when an ASSERT ends a test early, so the variable cannot carry this
    // test's temporary folder into the next test.
    ~FileModesTest() override { unsetenv("XDG_DATA_HOME"); }
    // lstat reports a link's own mode rather than its target's. A missing file gives 0, so
    // comparing with 0600 also proves that the file exists. The mask 07777 lets a stray set-id or
    // sticky bit fail the comparison too.
    static unsigned ModeOf(const std::string& p) {
        struct stat st {};
        return lstat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }
    // Restores the umask however the test ends.
    struct Umask {
        // umask() returns the mask it replaces, and that is what the destructor puts back.
        explicit Umask(mode_t m) : old(umask(m)) {}
        ~Umask() { umask(old); }
        mode_t old;
    };
};
}  // namespace

TEST_F(FileModesTest, AFirstStartIntoAnOpenDataFolderKeepsEverythingPrivate) {
    Umask mask(022);
    const std::string folder = tmp.File("cloister");
    // The folder is there before the first start, open to others at 0755, so the 0700 expected
    // below shows that opening tightens an existing folder and not just one it makes.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    ASSERT_TRUE(PlayerPrefs::SetString("purchaseToken", "tok"));
    ProtectedStorage::OpenDefault();
    ASSERT_TRUE(ProtectedStorage::Set("hash"));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // The -wal and -shm files are there because the store is still open; SQLite normally removes
    // them when the last connection closes.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "credential"})
        EXPECT_EQ(ModeOf(folder + "/" + name), 0600u) << name;
}

TEST_F(FileModesTest, FilesLeftOpenByAnEarlierRunAreTightened) {
    Umask mask(022);
    const std::string db = tmp.File("prefs.db");
    auto earlier = PreferencesStore::OpenFile(db);  // keeps its -wal and -shm while open
    ASSERT_TRUE(earlier->SetInt("coins", 5));
    for (const char* suffix : {"", "-wal", "-shm"}) ASSERT_EQ(chmod((db + suffix).c_str(), 0644), 0);
    auto s = PreferencesStore::OpenFile(db);
    EXPECT_EQ(s->GetInt("coins"), 5);
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(ModeOf(db + suffix), 0600u) << suffix;
    // Only permissions are taken away: a file the user made read-only stays read-only.
    s.reset();
    // With both connections closed SQLite copies the log into the main file and removes it, so
    // coins are in prefs.db itself before it becomes read-only.
    earlier.reset();
    ASSERT_EQ(chmod(db.c_str(), 0444), 0);
    s = PreferencesStore::OpenFile(db);
    // 0444 without the bits of group and others is 0400. A result of 0600 would mean that opening
    // had given back the write permission.
    EXPECT_EQ(ModeOf(db), 0400u);
}

TEST_F(FileModesTest, WhatIsSetAsideIsPrivate) {
    Umask mask(022);
    // The stamp in a set-aside name comes from the clock, so a fixed time makes the name
    // predictable.
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0));
    const std::string db = tmp.File("prefs.db");
    TempFolder::Write(db, "not a database");
    TempFolder::Write(db + "-wal", "old log");
    // Checks the starting point: 0666 under the mask 022 is 0644, so the file is readable by
    // others before it is set aside.
    ASSERT_EQ(ModeOf(db), 0644u);
    auto s = PreferencesStore::OpenFile(db);
    ASSERT_FALSE(s->movedAsideTo().empty());
    EXPECT_EQ(ModeOf(s->movedAsideTo()), 0600u);
    EXPECT_EQ(ModeOf(s->movedAsideTo() + "-wal"), 0600u);
    // The credential's too.
    TempFolder::Write(tmp.File("credential"), std::string(ProtectedStorage::kMaxBytes + 1, 'x'));
    // The credential is one byte over the limit, which is enough for it to be set aside under a
    // stamped name and for Has() to answer false.
    ProtectedStorage::Open(tmp.File("credential"));
    EXPECT_FALSE(ProtectedStorage::Has());
    EXPECT_EQ(ModeOf(tmp.File("credential.damaged-20261226T130500Z")), 0600u);
}

TEST_F(FileModesTest, APreferencesFileTheModesForbidIsLeftAloneAndNotCalledDamaged) {
    if (!CanRunUnprivileged()) GTEST_SKIP() << "root ignores modes, and there is no user 'nobody' to run as";
    struct Case {
        const char* name;
        const char* target;  // what is chmod-ed, in the folder "data"
        mode_t mode;
    };
    const Case cases[] = {
        {"an unreadable file", "data/prefs.db", 0000},
        {"a read-only folder", "data", 0500},
        {"a folder that cannot be searched", "data", 0600},
        {"an unreadable write-ahead log", "data/prefs.db-wal", 0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the folder, so modes and files of the case before cannot decide
        // this one.
        std::filesystem::remove_all(tmp.File("data"));
        // The lambda gathers what went wrong as text and returns it; the parent compares that with
        // an empty string, so one failing case lists all its differences together.
        std::string report = InChild(
            [&]() -> std::string {
                const std::string db = tmp.File("data/prefs.db");
                auto first = PreferencesStore::OpenFile(db);
                if (!first->persistent() || !first->SetInt("coins", 7)) return "no file to start from";
                // A log is there while a game runs (or after one was killed): keep that one open.
                if (std::string(c.target).find("-wal") == std::string::npos) first.reset();
                // Read before the chmod, which may shut the test itself out of the file.
                const std::string before = TempFolder::Read(db);
                if (chmod(tmp.File(c.target).c_str(), c.mode) != 0) return "cannot chmod";
                lines.clear();
                auto s = PreferencesStore::OpenFile(db);
                std::string out;
                if (s->persistent()) out += "opened the file; ";
                if (!s->movedAsideTo().empty()) out += "moved it aside; ";
                // The file holds 7, so the default -1 can come back only if nothing was read from
                // it.
                if (s->GetInt("coins", -1) != -1) out += "did not start on defaults; ";
                if (!s->SetInt("coins", 8) || s->GetInt("coins") != 8) out += "memory store does not work; ";
                if (lines.size() != 1) out += std::to_string(lines.size()) + " lines; ";
                for (const auto& l : lines) {
                    if (l.find("damaged") != std::string::npos) out += "called it damaged: " + l + "; ";
                    if (l.find("left untouched") == std::string::npos) out += "did not say it left it: " + l + "; ";
                }
                // The modes must be given back before the file is read and the folder listed. A
                // folder needs its search bit for that, hence 0700 for "data" and 0600 for a file.
                chmod(tmp.File(c.target).c_str(), std::string(c.target) == "data" ? 0700 : 0600);
                if (TempFolder::Read(db) != before) out += "the file changed; ";
                for (auto& e : std::filesystem::directory_iterator(tmp.File("data")))
                    if (e.path().filename().string().find(".damaged-") != std::string::npos) out += "left a set-aside file; ";
                return out;
            },
            true);
        EXPECT_EQ(report, "");
    }
}
