/*
 * Finds the app's data and config folders and creates them on demand. Each request runs the whole
 * path again: the environment variable or else the home folder, then the app's name, folder
 * creation and, for the data folder, a permission trim. Only the problems already logged are
 * remembered between calls. Failure travels upward as an empty string.
 */
#include "platform/device/DataPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace {
constexpr const char* kApp = "cloister";

// Each problem is logged once: the game asks for several files at start.
std::set<std::string>& logged() {
    static std::set<std::string> s;
    return s;
}
const bool registered = StaticState::Register([] { logged().clear(); });
void errorOnce(const std::string& line) {
    // insert() reports false for a line already in the set. The whole text is the key, so the same
    // folder failing for another reason is logged again.
    if (logged().insert(line).second) Log::Error("DataPaths", line);
}

std::string home() {
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* out = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving `out` null, so both are
    // checked. pw_dir points into `buf`; the returned string copies it before `buf` is freed.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &out) == 0 && out && out->pw_dir && out->pw_dir[0] == '/')
        return out->pw_dir;
    return {};
}

// The XDG rule: the variable counts only when it holds an absolute path.
std::string baseFolder(const char* var, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(var); v && v[0] == '/') return v;
    std::string h = home();
    if (h.empty()) return {};
    return h + "/" + fallbackUnderHome;
}

// The data folder holds purchase tokens and the credential: the user's alone, also when it was
// made by an earlier version or by hand. Only permissions are taken away, never given.
void makePrivate(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return;
    // The mask keeps the owner's bits and the special ones: 02755 becomes 02700.
    if (chmod(path.c_str(), st.st_mode & 07700) != 0)
        errorOnce("the folder " + path + " is open to other users and its mode could not be changed: " + std::strerror(errno));
}

std::string appFolder(const char* var, const char* fallbackUnderHome, bool userOnly) {
    std::string base = baseFolder(var, fallbackUnderHome);
    if (base.empty()) {
        errorOnce(std::string("no home folder and no ") + var + ": files are kept in memory this run");
        return {};
    }
    std::string path = base + "/" + kApp;
    if (!DataPaths::MakeFolders(path)) {
        errorOnce("could not create the folder " + path + ": " + std::strerror(errno));
        return {};
    }
    if (userOnly) makePrivate(path);
    return path;
}
}  // namespace

bool DataPaths::MakeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        // stat() succeeded, so errno has to be set by hand for the message appFolder builds from
        // it.
        errno = ENOTDIR;
        return false;
    }
    for (size_t i = 1; i <= path.size(); ++i) {
        // Cuts at each slash and at the end: "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4.
        // Starting at 1 keeps the leading slash from giving an empty part.
        if (i != path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        // EEXIST is normal for parents and for a folder another process has just made. Whether the
        // last part really is a folder is settled by the stat below.
        if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
    }
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DataPaths::DataFolder() { return appFolder("XDG_DATA_HOME", ".local/share", true); }
std::string DataPaths::ConfigFolder() { return appFolder("XDG_CONFIG_HOME", ".config", false); }

std::string DataPaths::DataFile(std::string_view name) {
    std::string folder = DataFolder();
    // Without this check an empty folder would turn the name into a path at the file system's
    // root.
    return folder.empty() ? folder : folder + "/" + std::string(name);
}

std::string DataPaths::ConfigFile(std::string_view name) {
    std::string folder = ConfigFolder();
    return folder.empty() ? folder : folder + "/" + std::string(name);
}
