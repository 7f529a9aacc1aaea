#include "platform/services/DesktopNotifier.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/device/Application.h"

DesktopNotifier::DesktopNotifier(std::string program) : program_(std::move(program)) {}

DesktopNotifier::~DesktopNotifier() { Reap(); }

std::string DesktopNotifier::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return {};
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would find programs in the current folder: skipped.
        if (dir.empty() || dir.front() != '/') continue;
        std::string candidate = dir + "/" + name;
        struct stat st{};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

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
