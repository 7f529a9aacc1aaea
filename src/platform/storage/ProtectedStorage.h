#pragma once
#include <string>
#include <string_view>

// Protected storage for the one credential string (the server's "hash"). On disk it is its own file
// in the data folder, readable and writable by the user alone (mode 0600, set with fchmod whatever
// the umask), replaced whole through a temporary file and a rename. Its value is never logged.
// Until Open(), and after StaticState::ResetAll(), it lives in memory and starts empty.
struct ProtectedStorage {
    static void Open(const std::string& path);
    // Opens DataPaths' data folder + "/credential".
    static void OpenDefault();
    static void UseMemory();

    // The credential, or "" when none is stored.
    static std::string Get();
    // Stores it at once; the empty text clears it. False when the file could not be written (the
    // value is still kept for this run).
    static bool Set(std::string_view value);
    static bool Clear();
    static bool Has();

    // The file in use; empty in memory.
    static const std::string& path();
    static constexpr size_t kMaxBytes = 65536;
};
