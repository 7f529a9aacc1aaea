#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Opening a web address in the user's browser.
struct Application {
    // Starts `xdg-open url` with an argument vector (never a shell) and does not wait.
    // Refuses, with false and an error line, anything but an http:// or https:// address with a host
    // and without spaces or control characters. Every address accepted is kept in openedURLs().
    static bool OpenURL(std::string_view url);
    static bool IsWebAddress(std::string_view url);
    // Starts argv[0] (a path, or a name found by FindProgram) with that argument vector, never through
    // a shell: no terminal input, default signal handling, its own session when asked. Returns the
    // process id for the caller to reap, or -1 with an error line.
    static pid_t StartProgram(const std::vector<std::string>& argv, bool ownSession);
    // The full path of the program `name` in the absolute folders of PATH (an empty or relative entry,
    // which means the current folder, is skipped); empty when there is none, or `name` is a path.
    static std::string FindProgram(const std::string& name);

    // Addresses accepted by OpenURL, oldest first.
    static const std::vector<std::string>& openedURLs();
    // When off, OpenURL only records. On at process start; StaticState::ResetAll() turns it off, so
    // no test starts a browser.
    static void SetLaunchPrograms(bool on);
    static bool launchPrograms();
};
