/*
 * Checks web addresses, records the accepted ones and hands them to a separate program that opens
 * them. OpenURL validates first, then records, and launches only while the launch switch is on.
 * Starting goes through StartProgram, which resolves a bare name with FindProgram and spawns it
 * without a shell. The switch and the record live in one process-wide state that StaticState can
 * reset.
 */
#include "platform/device/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

extern char** environ;

namespace {
struct AppState {
    bool launch = true;
    std::vector<std::string> opened;
};
AppState& state() {
    static AppState s;
    return s;
}
// Runs during static initialisation and only stores the callback, so launching stays on until a
// reset happens.
const bool registered = StaticState::Register([] {
    state().launch = false;
    state().opened.clear();
});

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// True means the program was started, not that it managed to open the page: its exit status is
// dropped.
bool spawnDetached(const std::string& url) {
    pid_t pid = Application::StartProgram({"xdg-open", url}, true);
    if (pid < 0) return false;
    // Reaped off the main thread, so no zombie is left and the frame never waits for the browser.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends, so only EINTR repeats it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
}  // namespace

std::string Application::FindProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const char* variable = std::getenv("PATH");
    std::string dirs = variable ? variable : "/usr/bin:/bin";
    size_t start = 0;
    // The `<=` lets the last entry through. For "/usr/bin:/bin" start goes 0, 9, then 14, which is
    // past the size of 13 and ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would find programs in the current folder: skipped.
        if (dir.empty() || dir.front() != '/') continue;
        std::string candidate = dir + "/" + name;
        struct stat st {};
        // Folders usually carry the execute bit too, so access() alone would accept them; stat
        // also follows a link to its target.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

pid_t Application::StartProgram(const std::vector<std::string>& argv, bool ownSession) {
    if (argv.empty()) return -1;
    // posix_spawn wants writable char pointers, so they point into this copy. It must stay alive
    // and unchanged until the spawn returns.
    std::vector<std::string> args = argv;
    // The program itself is a full path: posix_spawnp would also search the current folder.
    std::string program = args[0].find('/') != std::string::npos ? args[0] : FindProgram(args[0]);
    if (program.empty()) {
        Log::Error("Application", "could not start " + args[0] + ": not found in the folders of PATH");
        return -1;
    }
    std::vector<char*> pointers;
    for (auto& a : args) pointers.push_back(a.data());
    // The argument array has no length of its own; the null pointer marks its end.
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The program gets no terminal input, default signal handling and no blocked signals.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    // Signals ignored by this process would stay ignored in the new program, so each is set back
    // to its default.
    posix_spawnattr_setsigdefault(&attr, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr, flags);
    pid_t pid = -1;
    // The error comes back as the return value, not through errno, which is why rc goes to
    // strerror.
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log::Error("Application", "could not start " + args[0] + ": " + std::strerror(rc));
        return -1;
    }
    return pid;
}

bool Application::IsWebAddress(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // At least one character must follow the scheme, and 8192 bytes is the upper limit for the
    // whole address.
    if (url.size() <= rest || url.size() > 8192) return false;
    char first = url[rest];
    if (first == '/' || first == '?' || first == '#' || first == '@') return false;  // no host
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;  // spaces and control characters are never in an address
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        // The address itself is not logged: it may carry a token.
        auto colon = url.find(':');
        // Only a short scheme is worth logging: with no colon, or one past position 16, the logged
        // scheme is left empty.
        std::string scheme(url.substr(0, colon == std::string_view::npos || colon > 16 ? 0 : colon));
        Log::Error("Application", "refused to open an address that is not a plain http or https address (scheme '" +
                                      scheme + "', " + std::to_string(url.size()) + " characters)");
        return false;
    }
    // Recorded before any launch, so an address stays in the list even if starting the program
    // fails.
    state().opened.emplace_back(url);
    if (!state().launch) return true;
    return spawnDetached(std::string(url));
}

const std::vector<std::string>& Application::openedURLs() { return state().opened; }
void Application::SetLaunchPrograms(bool on) { state().launch = on; }
bool Application::launchPrograms() { return state().launch; }
