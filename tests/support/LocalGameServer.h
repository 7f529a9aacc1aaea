#pragma once
#include <sys/types.h>

#include <string>

// scripts/local-game-server.py on a free port of 127.0.0.1, for as long as the object lives (with
// its stored times and fan arts). Its request log is read by a forked helper and dropped, so the
// server never blocks on it. Start it before any thread of the test process.
class LocalGameServer {
public:
    LocalGameServer();
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t server_ = -1, drain_ = -1;
    int port_ = 0;
};
