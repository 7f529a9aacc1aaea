/*
 * Drives the static credential store in memory and on a file, and checks what it leaves behind:
 * text, permission bits, neighbouring names and log lines. The fixture resets the static state
 * before each test, so a case begins in memory and binds a file itself with Open or OpenDefault.
 * Set and Clear then act on that file until UseMemory or a reset lets go of it.
 */
#include <sys/stat.h>

#include <filesystem>

#include "StorageFixture.h"
#include "platform/device/Clock.h"
#include "platform/storage/ProtectedStorage.h"

namespace {
constexpr const char* kSecret = "9f5ba20053f3e4cffb35eb4710a66388";

class ProtectedStorageTest : public StorageFixture {
protected:
    // Runs before the base destructor, while the captured lines still exist. Lines logged in a
    // forked child stay in that child's copy, so the child case has to search its own.
    ~ProtectedStorageTest() override {
        for (const auto& l : lines) EXPECT_EQ(l.find(kSecret), std::string::npos) << "logged the credential: " << l;
    }
    std::string File() const { return tmp.File("credential"); }
    // 07777 drops the file type bits. A missing file gives 0, which can't pass for 0600.
    static unsigned ModeOf(const std::string& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }
};
}  // namespace

TEST_F(ProtectedStorageTest, InMemoryUntilOpenedAndEmptyAfterReset) {
    EXPECT_EQ(ProtectedStorage::path(), "");
    EXPECT_FALSE(ProtectedStorage::Has());
    EXPECT_EQ(ProtectedStorage::Get(), "");
    EXPECT_TRUE(ProtectedStorage::Set(kSecret));
    EXPECT_TRUE(ProtectedStorage::Has());
    EXPECT_EQ(ProtectedStorage::Get(), kSecret);
    StaticState::ResetAll();
    EXPECT_FALSE(ProtectedStorage::Has());
    EXPECT_TRUE(tmp.Names().empty());
}

TEST_F(ProtectedStorageTest, TheFileIsTheUsersAloneWhateverTheUmask) {
    // With a umask of 0 nothing is masked off, so 0600 has to come from the store itself. The
    // umask belongs to the whole process and is put back before the ASSERT, which may return
    // early.
    mode_t old = umask(0);
    ProtectedStorage::Open(File());
    bool stored = ProtectedStorage::Set(kSecret);
    umask(old);
    ASSERT_TRUE(stored);
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(TempFolder::Read(File()), kSecret);
    EXPECT_EQ(tmp.Names(), (std::vector<std::string>{"credential"}));  // no temporary file left behind
    // Replaced whole, mode kept.
    ASSERT_TRUE(ProtectedStorage::Set("second"));
    EXPECT_EQ(TempFolder::Read(File()), "second");
    EXPECT_EQ(ModeOf(File()), 0600u);
}

TEST_F(ProtectedStorageTest, SurvivesReopeningAndClears) {
    ProtectedStorage::Open(File());
    ASSERT_TRUE(ProtectedStorage::Set(kSecret));
    // Forgets the value held in memory, so the Get after reopening can only be answered from the
    // file.
    ProtectedStorage::UseMemory();
    EXPECT_FALSE(ProtectedStorage::Has());
    ProtectedStorage::Open(File());
    EXPECT_EQ(ProtectedStorage::Get(), kSecret);
    EXPECT_TRUE(ProtectedStorage::Clear());
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(ProtectedStorage::Has());
    ASSERT_TRUE(ProtectedStorage::Set(kSecret));
    EXPECT_TRUE(ProtectedStorage::Set(""));  // the empty text clears
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(ProtectedStorage::Clear());  // nothing to clear is fine
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProtectedStorageTest, OpenDefaultUsesTheDataFolder) {
    setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    ProtectedStorage::OpenDefault();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProtectedStorage::path(), tmp.File("cloister/credential"));
    ASSERT_TRUE(ProtectedStorage::Set(kSecret));
    EXPECT_EQ(ModeOf(tmp.File("cloister/credential")), 0600u);
}

TEST_F(ProtectedStorageTest, ALoosenedModeIsTightenedWithALine) {
    TempFolder::Write(File(), kSecret);
    // Set explicitly, because the mode of a newly written file depends on the umask.
    ASSERT_EQ(chmod(File().c_str(), 0644), 0);
    ProtectedStorage::Open(File());
    EXPECT_EQ(ProtectedStorage::Get(), kSecret);
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(LinesOf("ProtectedStorage"), 1u);
}

TEST_F(ProtectedStorageTest, AnUnusableFileIsMovedAsideNotOverwritten) {
    // The moved file's name carries the UTC time, so a fixed clock makes it predictable: 13:05:00
    // on 26 December 2026 gives 20261226T130500Z.
    Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 5, 0));
    // A directory can't be read as a file even by root, so this case needs no change of user.
    ASSERT_TRUE(std::filesystem::create_directory(File()));
    ProtectedStorage::Open(File());
    EXPECT_FALSE(ProtectedStorage::Has());
    ASSERT_EQ(LinesOf("ProtectedStorage"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(File() + ".damaged-20261226T130500Z"));
    EXPECT_TRUE(ProtectedStorage::Set(kSecret));
    EXPECT_EQ(TempFolder::Read(File()), kSecret);
}

TEST_F(ProtectedStorageTest, AFailedWriteKeepsTheValueForThisRunAndLogsNoValue) {
    // A regular file stands where the parent folder should be, so no path below it can be created,
    // whoever runs the test.
    TempFolder::Write(tmp.File("afile"), "x");
    ProtectedStorage::Open(tmp.File("afile/credential"));
    EXPECT_FALSE(ProtectedStorage::Set(kSecret));
    EXPECT_EQ(ProtectedStorage::Get(), kSecret);
    EXPECT_EQ(LinesOf("ProtectedStorage"), 1u);
}

TEST_F(ProtectedStorageTest, AFileTheModesForbidIsLeftAloneAndTheCredentialKeptInMemory) {
    if (!CanRunUnprivileged()) GTEST_SKIP() << "root ignores modes, and there is no user 'nobody' to run as";
    // A failed EXPECT in the forked child would not reach this process, so the body gathers its
    // complaints in a string, empty when all is well.
    std::string report = InChild(
        [&]() -> std::string {
            TempFolder::Write(File(), kSecret);
            if (chmod(File().c_str(), 0000) != 0) return "cannot chmod";
            lines.clear();
            ProtectedStorage::Open(File());
            std::string out;
            if (ProtectedStorage::Has()) out += "read it; ";
            if (!ProtectedStorage::Set("new") || ProtectedStorage::Get() != "new") out += "no credential in memory; ";
            if (lines.size() != 1) out += std::to_string(lines.size()) + " lines; ";
            for (const auto& l : lines)
                if (l.find("left untouched") == std::string::npos || l.find(kSecret) != std::string::npos) out += l + "; ";
            // Mode 0000 stops its owner too, so the file is opened up again before its text is
            // compared.
            chmod(File().c_str(), 0600);
            if (TempFolder::Read(File()) != kSecret) out += "the file changed; ";
            if (tmp.Names() != std::vector<std::string>{"credential"}) out += "something was set aside; ";
            return out;
        },
        true);
    EXPECT_EQ(report, "");
}
