#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// Desktop notifications through the notify-send program, started with an argument vector (never a
// shell) and without waiting; finished programs are reaped by Reap(). Nothing is started while
// Application::launchPrograms() is off (tests).
class DesktopNotifier {
public:
    // `program`: a path to the program; empty: none, Show() refuses.
    explicit DesktopNotifier(std::string program);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // The full path of notify-send on PATH; empty when there is none.
    static std::string FindProgram(const std::string& name = "notify-send");
    // The argument vector: the texts come after "--", so a title that starts with '-' stays a title.
    static std::vector<std::string> Arguments(const std::string& program, const std::string& title,
                                              const std::string& text);

    bool available() const { return !program_.empty(); }
    // False when there is no program, programs may not be started, or it could not start.
    bool Show(const std::string& title, const std::string& text);
    // Collects programs that have ended; every frame.
    void Reap();
    // Waits for every program started (tools and tests).
    void WaitForAll();

private:
    std::string program_;
    std::vector<pid_t> children_;
};
