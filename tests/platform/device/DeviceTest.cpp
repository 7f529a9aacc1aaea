/*
 * Checks what the device layer keeps on disk and reports about the machine: data and config
 * folders, the device identifier, reachability and the file helpers. Each test has a temporary
 * folder, and the disk tests point environment variables, DeviceInfo or the helpers at paths
 * inside it. Log lines are collected, so a test can ask that a failure is reported once or that a
 * success is silent. The settings involved are static, so the fixture resets them before and after
 * each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "EnvVar.h"
#include "support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/Clock.h"
#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Reachability.h"

namespace {
class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() {
        StaticState::ResetAll();
        Log::Reset();
        // The sink writes into lines through this, so it must not be called once the fixture is
        // gone.
        Log::SetSink([this](std::string_view cls, std::string_view line) { lines.push_back(std::string(cls) + ": " + std::string(line)); });
    }
    ~DeviceTest() override {
        StaticState::ResetAll();
        Log::Reset();
    }
    std::vector<std::string> lines;
    TempFolder tmp;
};

bool isDir(const std::string& p) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder too.
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

TEST_F(DeviceTest, DataFolderFollowsXdgAndIsCreated) {
    {
        EnvVar data("XDG_DATA_HOME", tmp.File("data/deep"));
        EnvVar config("XDG_CONFIG_HOME", tmp.File("conf"));
        // Asking for the path also creates the folder, with the missing parents above it: neither
        // "data" nor "deep" existed before.
        EXPECT_EQ(DataPaths::DataFolder(), tmp.File("data/deep/cloister"));
        EXPECT_TRUE(isDir(tmp.File("data/deep/cloister")));
        EXPECT_EQ(DataPaths::ConfigFolder(), tmp.File("conf/cloister"));
        EXPECT_EQ(DataPaths::ConfigFile("settings.ini"), tmp.File("conf/cloister/settings.ini"));
        EXPECT_EQ(DataPaths::DataFile("prefs.db"), tmp.File("data/deep/cloister/prefs.db"));
        struct stat st {};
        ASSERT_EQ(stat(tmp.File("data/deep/cloister").c_str(), &st), 0);
        // The mask strips the file type bits. What is left must give access to the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        // Unset, or relative (which the XDG rules ignore): under HOME.
        EnvVar home("HOME", tmp.File("home"));
        EnvVar data("XDG_DATA_HOME", std::nullopt);
        EnvVar config("XDG_CONFIG_HOME", std::string("relative/path"));
        EXPECT_EQ(DataPaths::DataFolder(), tmp.File("home/.local/share/cloister"));
        EXPECT_EQ(DataPaths::ConfigFolder(), tmp.File("home/.config/cloister"));
        EXPECT_TRUE(isDir(tmp.File("home/.config/cloister")));
    }
    {
        // A file where the folder should be: no folder, an error line, an empty path.
        TempFolder::Write(tmp.File("blocked"), "x");
        EnvVar data("XDG_DATA_HOME", tmp.File("blocked"));
        EXPECT_EQ(DataPaths::DataFolder(), "");
        // An empty folder must give an empty file path. Joining them anyway would give "/prefs.db"
        // in the root folder.
        EXPECT_EQ(DataPaths::DataFile("prefs.db"), "");
        // Two calls failed, yet there is one error line: the same failure is not reported again.
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(DeviceTest, IdentifierInMemoryIsStableUntilReset) {
    std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceInfo::IsValidIdentifier(id)) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
    StaticState::ResetAll();
    // After a reset the identifier is made anew, so nothing may rely on it across resets unless it
    // is kept in a file or given, as below.
    EXPECT_NE(DeviceInfo::deviceUniqueIdentifier(), id);
    DeviceInfo::UseMemory("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKeptInItsFile) {
    EnvVar data("XDG_DATA_HOME", tmp.path());
    DeviceInfo::UseDataFolder();
    std::string id = DeviceInfo::deviceUniqueIdentifier();
    std::string file = tmp.File("cloister/device_id");
    // The file holds the identifier and a newline, which reading it back has to strip for the
    // comparison below to hold.
    EXPECT_EQ(TempFolder::Read(file), id + "\n");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The next run reads it back.
    DeviceInfo::UseMemory();
    DeviceInfo::UseDataFolder();
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DeviceTest, AnUnusableIdentifierFileIsMovedAside) {
    // The name of the moved file carries the time, so the clock is fixed to make it predictable:
    // 13:05:00 on that day gives 20261226T130500Z.
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0));
    std::string file = tmp.File("device_id");
    TempFolder::Write(file, "not an id");
    DeviceInfo::UseFile(file);
    std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceInfo::IsValidIdentifier(id));
    // The new identifier takes the original path, so later runs find it there, while the unusable
    // text is kept under the other name.
    EXPECT_EQ(TempFolder::Read(file), id + "\n");
    EXPECT_EQ(TempFolder::Read(file + ".damaged-20261226T130500Z"), "not an id");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("device_id.damaged-20261226T130500Z"), std::string::npos) << lines[0];
}

TEST_F(DeviceTest, VersionPlatformReachability) {
    EXPECT_EQ(DeviceInfo::version(), "0.1.0");
    EXPECT_EQ(DeviceInfo::platform(), "Linux");
    EXPECT_TRUE(Reachability::IsInternetReachable());
    Reachability::SetInternetReachable(false);
    EXPECT_FALSE(Reachability::IsInternetReachable());
    StaticState::ResetAll();
    EXPECT_TRUE(Reachability::IsInternetReachable());
}

TEST_F(DeviceTest, MoveAsideNeverReplacesAnEarlierFile) {
    // With the clock standing still, all three moves want the same name, which forces the numbered
    // suffixes.
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0));
    std::string f = tmp.File("prefs.db");
    const std::string base = f + ".damaged-20261226T130500Z";
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
        TempFolder::Write(f, "copy " + std::to_string(i));
        TempFolder::Write(f + "-wal", "wal " + std::to_string(i));
        std::string err;
        // The companions move along under the same new name. There is no "-shm" file here, and a
        // missing companion is not an error.
        got.push_back(DataFiles::MoveAside(f, {"-wal", "-shm"}, &err));
        EXPECT_EQ(err, "");
    }
    EXPECT_EQ(got, (std::vector<std::string>{base, base + "-2", base + "-3"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TempFolder::Read(got[i]), "copy " + std::to_string(i));
        EXPECT_EQ(TempFolder::Read(got[i] + "-wal"), "wal " + std::to_string(i));
    }
    EXPECT_FALSE(DataFiles::Exists(f));
    EXPECT_FALSE(DataFiles::Exists(f + "-wal"));
    // A name taken only by a companion is skipped too.
    TempFolder::Write(base + "-4-wal", "someone's");
    TempFolder::Write(f, "copy 4");
    // "-4" is free for the main file but not for its "-wal". Main file and companions must share
    // one suffix, so the whole set goes to "-5". The error text may be null.
    EXPECT_EQ(DataFiles::MoveAside(f, {"-wal"}, nullptr), base + "-5");
    EXPECT_EQ(TempFolder::Read(base + "-4-wal"), "someone's");
    // The target exists, so the rename fails and the file there keeps its content.
    EXPECT_FALSE(DataFiles::RenameNoReplace(got[0], got[1]));
    EXPECT_EQ(TempFolder::Read(got[1]), "copy 1");
}

TEST_F(DeviceTest, AtomicWriteSetsTheModeWhateverTheUmask) {
    // With a umask of 0 nothing is masked off, so the 0600 found below must come from the mode
    // passed in. The umask belongs to the whole process, hence the old value is put back.
    mode_t old = umask(0);
    std::string f = tmp.File("secret");
    std::string err;
    ASSERT_TRUE(DataFiles::WriteAtomically(f, "v1", 0600, &err)) << err;
    // The second write replaces a file that already exists, and the mode has to hold for that one
    // too.
    ASSERT_TRUE(DataFiles::WriteAtomically(f, "v2", 0600, &err)) << err;
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(TempFolder::Read(f), "v2");
    EXPECT_EQ(tmp.Names(), (std::vector<std::string>{"secret"}));  // no temporary file left
    // Missing parent folders are not created here; the call fails and says why in err.
    EXPECT_FALSE(DataFiles::WriteAtomically(tmp.File("missing/dir/x"), "v", 0600, &err));
    EXPECT_FALSE(err.empty());
}

TEST_F(DeviceTest, ReadSmallRefusesWhatIsNotASmallRegularFile) {
    using S = DataFiles::ReadResult::Status;
    EXPECT_EQ(DataFiles::ReadSmall(tmp.File("none"), 10).status, S::Missing);
    TempFolder::Write(tmp.File("f"), "12345");
    auto ok = DataFiles::ReadSmall(tmp.File("f"), 10);
    EXPECT_EQ(ok.status, S::Ok);
    EXPECT_EQ(ok.data, "12345");
    // The file has 5 bytes: a limit of 10 lets it through, a limit of 4 refuses it instead of
    // returning the first 4.
    EXPECT_EQ(DataFiles::ReadSmall(tmp.File("f"), 4).status, S::TooLarge);
    EXPECT_EQ(DataFiles::ReadSmall(tmp.path(), 10).status, S::NotRegularFile);
    ASSERT_EQ(symlink(tmp.File("f").c_str(), tmp.File("link").c_str()), 0);
    // A link is refused even when it leads to a good regular file.
    EXPECT_EQ(DataFiles::ReadSmall(tmp.File("link"), 10).status, S::NotRegularFile);
    ASSERT_EQ(symlink(tmp.File("nowhere").c_str(), tmp.File("dangling").c_str()), 0);
    // The link itself exists, so this is not Missing, although its target does not.
    EXPECT_EQ(DataFiles::ReadSmall(tmp.File("dangling"), 10).status, S::NotRegularFile);
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever.
    ASSERT_EQ(mkfifo(tmp.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(DataFiles::ReadSmall(tmp.File("fifo"), 10).status, S::NotRegularFile);  // and does not block
}

TEST_F(DeviceTest, RandomHexIsHexAndVaries) {
    std::string a = DataFiles::RandomHex(16), b = DataFiles::RandomHex(16);
    // The argument counts bytes, and each byte gives two hex digits: 16 make 32.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}
