/*
 * Starts one child process for each notification and holds its pid until the child is collected.
 * Show adds pids, Reap drops those that have ended without blocking, and WaitForAll blocks until
 * none is left.
 */
#include "platform/services/DesktopNotifier.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/device/Application.h"

DesktopNotifier::DesktopNotifier(std::string program) : program_(std::move(program)) {}

DesktopNotifier::~DesktopNotifier() { Reap(); }

std::string DesktopNotifier::FindProgram(const std::string& name) { return Application::FindProgram(name); }

std::vector<std::string> DesktopNotifier::Arguments(const std::string& program, const std::string& title,
                                                    const std::string& text) {
    return {program, "--app-name=Cloister", "--", title, text};
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text) {
    if (program_.empty() || !Application::launchPrograms()) return false;
    pid_t pid = Application::StartProgram(Arguments(program_, title, text), false);
    if (pid < 0) return false;
    children_.push_back(pid);
    return true;
}

void DesktopNotifier::Reap() {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        pid_t r = ::waitpid(children_[i], &status, WNOHANG);
        // 0 means still running and EINTR means ask again at the next call, so both keep the pid.
        // Any other result drops it, and i stays put because erase moves the next pid into its
        // place.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        children_.erase(children_.begin() + long(i));
    }
}

void DesktopNotifier::WaitForAll() {
    for (pid_t pid : children_) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}
