#pragma once
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

class TempFolder;

// The game program run as a player starts it, with its data and settings in a fresh folder and its log
// (standard error) read from a pipe. Windowed, it opens its window on the display or SDL driver of the
// tests' environment. The run is killed when the object goes, unless it was waited for.
class GameRun {
public:
    // `args` are the program's options; the program is `binary`.
    GameRun(const std::string& binary, const TempFolder& home, const std::vector<std::string>& args);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool started() const { return pid_ > 0 && log_; }
    // Reads the log until a line holding `text`; false at its end.
    bool WaitForLine(const std::string& text);
    void Signal(int sig);
    // Reads the rest of the log and waits for the end; the wait status.
    int Wait();
    // The log read so far.
    const std::string& output() const { return output_; }
    // The lines of the log read so far that hold `text`, in order.
    std::vector<std::string> LinesWith(const std::string& text) const;

private:
    pid_t pid_ = -1;
    FILE* log_ = nullptr;
    std::string output_;
};
