// Ctrl-C and SIGTERM end a run the way closing the window does: through the quit path, exit code 0.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

extern char** environ;

namespace {

// The game run with its data and settings in a fresh folder, its log read from a pipe. Windowed, it opens
// its window on SDL's offscreen driver (the tests' environment sets it).
class GameRun {
public:
    GameRun(const TempFolder& home, bool headless) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            if (v.rfind("XDG_DATA_HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
                v.rfind("CLOISTER_", 0) == 0)
                continue;
            env.push_back(v);
        }
        env.push_back("XDG_DATA_HOME=" + home.File("data"));
        env.push_back("XDG_CONFIG_HOME=" + home.File("config"));
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);

        // A safety net only: the run ends long before this unless the signal is lost.
        std::vector<std::string> args{CLOISTER_BINARY, "--log", "--quit-after", "120"};
        if (headless) args.push_back("--headless");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        log_ = fdopen(fds[0], "r");
    }
    ~GameRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (log_) std::fclose(log_);
    }

    bool started() const { return pid_ > 0 && log_; }
    // Reads the log until a line holding `text`; false at its end.
    bool WaitForLine(const std::string& text) {
        char line[4096];
        while (std::fgets(line, sizeof line, log_)) {
            output_ += line;
            if (std::string(line).find(text) != std::string::npos) return true;
        }
        return false;
    }
    void Signal(int sig) { kill(pid_, sig); }
    // Reads the rest of the log and waits for the end; the wait status.
    int Wait() {
        WaitForLine("\x01");  // to the log's end
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    FILE* log_ = nullptr;
    std::string output_;
};

TEST(QuitSignalsTest, ARunEndsThroughTheQuitPathOnEitherSignalHeadlessOrWindowed) {
    struct Case {
        bool headless;
        int signal;
    } cases[] = {{true, SIGTERM}, {true, SIGINT}, {false, SIGTERM}, {false, SIGINT}};
    for (const Case& c : cases) {
        const int sig = c.signal;
        SCOPED_TRACE(std::string(c.headless ? "headless, " : "windowed, ") + strsignal(sig));
        TempFolder home;
        GameRun run(home, c.headless);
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
