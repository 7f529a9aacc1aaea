// Writes that cannot reach the disk answer false and leave nothing behind, one at a time and in
// groups. Each case runs in a child process: a file-size limit or a change of user lasts for the
// rest of a process.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include "StorageFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"

namespace {
class WriteFailureTest : public StorageFixture {
protected:
    std::string Db() const { return tmp.File("prefs.db"); }
};

off_t SizeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// Arranges the failure with PlayerPrefs open on `db` holding coins = 100, and leaves it open there.
// "" when done, else why not.
struct Failure {
    const char* name;
    bool unprivileged;  // root writes whatever the modes say
    std::function<std::string(const std::string& db)> arrange;
};

const Failure kFailures[] = {
    {"a full disk", false,
     [](const std::string& db) {
         // Room for a few pages more than the files hold now: a large value no longer fits.
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         limit.rlim_cur = limit.rlim_max = rlim_t(std::max(SizeOf(db), SizeOf(db + "-wal")) + 64 * 1024);
         return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "cannot limit the file size";
     }},
    {"a read-only -shm", true,
     [](const std::string& db) -> std::string {
         PlayerPrefs::UseMemory();  // closes the file; its -shm goes with the last connection
         // Not empty: SQLite gives an empty -shm the database's mode back.
         int fd = open((db + "-shm").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0444);
         if (fd < 0) return "cannot make the -shm";
         std::string zeros(32768, '\0');
         bool written = write(fd, zeros.data(), zeros.size()) == ssize_t(zeros.size());
         fchmod(fd, 0444);
         close(fd);
         if (!written) return "cannot fill the -shm";
         if (!PlayerPrefs::Open(db)) return "the file did not open";
         return "";
     }},
};
}  // namespace

TEST_F(WriteFailureTest, AWriteThatCannotBeStoredAnswersFalseAndLeavesNothing) {
    const std::string big(1 << 20, 'x');  // pages enough to cross the size limit
    std::string skipped;
    for (const Failure& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        if (failure.unprivileged && !CanRunUnprivileged()) {
            skipped += std::string(failure.name) + " (root ignores modes, and there is no user 'nobody' to run as) ";
            continue;
        }
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((Db() + suffix).c_str());
        std::string report = InChild(
            [&]() -> std::string {
                if (!PlayerPrefs::Open(Db()) || !PlayerPrefs::SetInt("coins", 100)) return "no baseline";
                PlayerPrefs::Checkpoint();
                if (std::string why = failure.arrange(Db()); !why.empty()) return why;
                lines.clear();
                std::string out;
                auto expect = [&](bool ok, const char* what) {
                    if (!ok) out += std::string(what) + "; ";
                };
                PreferencesStore& store = PlayerPrefs::store();
                expect(!store.SetString("big", big), "the store's write answered true");
                expect(store.BeginGroup() || store.groupFailed(), "a group that did not start is not failed");
                store.SetInt("coins", 40);
                store.SetString("big", big);
                store.SetInt("owned", 1);
                expect(!store.CommitGroup(), "the store's group answered true");
                expect(!store.inGroup(), "the store's group is still open");
                expect(!PlayerPrefs::SetString("big", big), "PlayerPrefs' write answered true");
                if (failure.unprivileged) expect(!PlayerPrefs::SetInt("small", 1), "a small write answered true");
                {
                    PlayerPrefs::Group group;
                    PlayerPrefs::SetInt("coins", 40);
                    PlayerPrefs::SetString("big", big);
                    PlayerPrefs::SetInt("owned", 1);
                    expect(!group.Commit(), "PlayerPrefs' group answered true");
                    expect(group.failed(), "PlayerPrefs' group is not failed");
                }
                expect(PlayerPrefs::GetInt("coins") == 100, "coins of a failed group are read back");
                expect(!PlayerPrefs::HasKey("big") && !PlayerPrefs::HasKey("owned"), "a failed write is read back");
                expect(!lines.empty(), "no line said so");
                // Nothing is lost for later: once the disk has room again, writes go through.
                if (!failure.unprivileged) {
                    rlimit none{RLIM_INFINITY, RLIM_INFINITY};
                    setrlimit(RLIMIT_FSIZE, &none);
                    expect(PlayerPrefs::SetInt("after", 1), "a write with room again failed");
                }
                return out;
            },
            failure.unprivileged);
        EXPECT_EQ(report, "");
        auto s = PreferencesStore::OpenFile(Db());
        EXPECT_EQ(s->GetInt("coins"), 100);
        EXPECT_FALSE(s->HasKey("big"));
        EXPECT_FALSE(s->HasKey("owned"));
        EXPECT_FALSE(s->HasKey("small"));
        EXPECT_EQ(s->HasKey("after"), !failure.unprivileged);
    }
    if (!skipped.empty()) GTEST_SKIP() << "not checked: " << skipped;
}

TEST_F(WriteFailureTest, AWriteRefusedInsideAGroupFailsItAndItsOuterGroup) {
    // SQLite's heap limit makes a large write fail as it runs, in the middle of the group, on the
    // memory store the tests use.
    std::string report = InChild([]() -> std::string {
        PlayerPrefs::UseMemory();
        if (!PlayerPrefs::SetInt("coins", 100)) return "no baseline";
        std::string out;
        {
            PlayerPrefs::Group outer;
            PlayerPrefs::SetInt("coins", 40);
            {
                PlayerPrefs::Group inner;
                sqlite3_hard_heap_limit64(sqlite3_memory_used() + (256 << 10));
                if (PlayerPrefs::SetString("big", std::string(4 << 20, 'x'))) out += "the large write answered true; ";
                sqlite3_hard_heap_limit64(0);
                if (!inner.failed() || !outer.failed()) out += "the groups are not failed; ";
                if (PlayerPrefs::SetInt("owned", 1)) out += "a later write of the group was staged; ";
                if (inner.Commit()) out += "the inner group answered true; ";
            }
            if (PlayerPrefs::GetInt("coins") != 100) out += "the group's coins are read back; ";
            if (outer.Commit()) out += "the outer group answered true; ";
        }
        if (PlayerPrefs::HasKey("big") || PlayerPrefs::HasKey("owned")) out += "a value of the group was stored; ";
        if (!PlayerPrefs::SetInt("after", 1) || PlayerPrefs::GetInt("after") != 1) out += "the store did not recover; ";
        return out;
    });
    EXPECT_EQ(report, "");
}
