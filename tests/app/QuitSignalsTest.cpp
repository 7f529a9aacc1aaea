// Ctrl-C and SIGTERM end a run the way closing the window does: through the quit path, exit code 0.
#include <signal.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

TEST(QuitSignalsTest, ARunEndsThroughTheQuitPathOnEitherSignalHeadlessOrWindowed) {
    struct Case {
        bool headless;
        int signal;
    } cases[] = {{true, SIGTERM}, {true, SIGINT}, {false, SIGTERM}, {false, SIGINT}};
    for (const Case& c : cases) {
        const int sig = c.signal;
        SCOPED_TRACE(std::string(c.headless ? "headless, " : "windowed, ") + strsignal(sig));
        TempFolder home;
        // A safety net only: the run ends long before this unless the signal is lost.
        std::vector<std::string> args{"--log", "--quit-after", "120"};
        if (c.headless) args.push_back("--headless");
        GameRun run(CLOISTER_BINARY, home, args);
        ASSERT_TRUE(run.started());
        // The first scene's load comes after the handlers are in place.
        ASSERT_TRUE(run.WaitForLine("load scene 0")) << run.output();
        run.Signal(sig);
        int status = run.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                       << "\n" << run.output();
        EXPECT_EQ(WEXITSTATUS(status), 0) << run.output();
        EXPECT_NE(run.output().find("[GameApp] quit after"), std::string::npos) << run.output();
        // The preferences file was written and closed: no write-ahead log is left beside it.
        EXPECT_TRUE(std::filesystem::exists(home.File("data/cloister/prefs.db")));
        EXPECT_FALSE(std::filesystem::exists(home.File("data/cloister/prefs.db-wal")));
    }
}

}  // namespace
