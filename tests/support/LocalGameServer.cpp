/*
 * Runs a Python server script as a child process and learns its port from the first line it
 * prints. A second child reads the server's output to the end, passing that first line to the
 * constructor and dropping the rest. The destructor ends both children.
 */
#include "support/LocalGameServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

LocalGameServer::LocalGameServer() {
    int out[2], first[2];
    if (pipe(out) != 0 || pipe(first) != 0) return;
    server_ = fork();
    if (server_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(first[0]);
        // A write end left open in the server would keep the constructor's read from ending.
        close(first[1]);
        std::string script = std::string(CLOISTER_ASSETS_DIR) + "/../scripts/local-game-server.py";
        execlp("python3", "python3", script.c_str(), "--port", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    drain_ = fork();
    if (drain_ == 0) {
        // Otherwise the helper would hold the pipe open itself and never see the server's output
        // end.
        close(out[1]);
        close(first[0]);
        std::string line;
        char c;
        bool told = false;
        while (read(out[0], &c, 1) == 1) {
            if (told) continue;
            if (c != '\n') {
                line += c;
                continue;
            }
            (void)!write(first[1], line.data(), line.size());
            close(first[1]);
            told = true;
        }
        _exit(0);
    }
    close(out[0]);
    close(out[1]);
    close(first[1]);
    std::string line;
    char buf[256];
    for (ssize_t n; (n = read(first[0], buf, sizeof buf)) > 0;) line.append(buf, static_cast<size_t>(n));
    close(first[0]);
    // "local game server on http://127.0.0.1:PORT (...)"
    size_t at = line.find("127.0.0.1:");
    // The text searched for is 10 characters long, and atoi stops at the first non-digit; when it
    // is not found, port_ stays 0.
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 10);
}

LocalGameServer::~LocalGameServer() {
    for (pid_t pid : {server_, drain_}) {
        // An id of -1 must not reach kill, which would take it to mean every process it may
        // signal.
        if (pid <= 0) continue;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}
