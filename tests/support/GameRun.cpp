/*
 * Starts a program in an adjusted environment and follows its standard error through a pipe.
 * WaitForLine reads the stream forward and keeps what it read in output_, which LinesWith searches
 * without reading more. Wait drains the stream before it reaps the process, so no new line can be
 * waited for after it.
 */
#include "support/GameRun.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "support/TempFolder.h"

extern char** environ;

GameRun::GameRun(const std::string& binary, const TempFolder& home, const std::vector<std::string>& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // The caller's folders are dropped, not merely followed by new ones, so that the values
        // added below are the ones found.
        if (v.rfind("XDG_DATA_HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("CLOISTER_", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("XDG_DATA_HOME=" + home.File("data"));
    env.push_back("XDG_CONFIG_HOME=" + home.File("config"));
    std::vector<char*> envp;
    // These pointers lead into the strings of env, which must not change until the spawn is done.
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    std::vector<std::string> args{binary};
    args.insert(args.end(), options.begin(), options.end());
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
    // With this copy open, the log would not end when the program does.
    close(fds[1]);
    log_ = fdopen(fds[0], "r");
}

GameRun::~GameRun() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (log_) std::fclose(log_);
}

bool GameRun::WaitForLine(const std::string& text) {
    if (!log_) return false;
    char line[4096];
    while (std::fgets(line, sizeof line, log_)) {
        output_ += line;
        if (std::string(line).find(text) != std::string::npos) return true;
    }
    return false;
}

void GameRun::Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

int GameRun::Wait() {
    // Reading first keeps the program from blocking on a full pipe while it is waited for.
    WaitForLine("\x01");  // to the log's end
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    // A reaped id may go to another process, so Signal and the destructor must not use it again.
    pid_ = -1;
    return status;
}

std::vector<std::string> GameRun::LinesWith(const std::string& text) const {
    std::vector<std::string> lines;
    std::istringstream in(output_);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}
