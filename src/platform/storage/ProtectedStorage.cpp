/*
 * Keeps one credential string in a state shared by the whole process and mirrors it to a file when
 * a path is set. Open just records the path; the file is read at the first Get, Has or Set through
 * load(), which settles the value once until the next Open or UseMemory. An empty path means
 * memory mode, and load() itself can switch to that mode when the file may not be read. Set and
 * Clear change the value in memory first and the file second, so a failed write or delete still
 * leaves this run with the new state.
 */
#include "platform/storage/ProtectedStorage.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"

namespace {
constexpr const char* kLog = "ProtectedStorage";

struct ProtectedState {
    std::string path;  // empty: memory
    std::string value;
    bool loaded = false;
};
ProtectedState& state() {
    static ProtectedState s;
    return s;
}
// Runs at static initialisation. The state sits inside a function, so it is built on first use and
// does not depend on the order in which files are initialised.
const bool registered = StaticState::Register([] { ProtectedStorage::UseMemory(); });

// Reads the file once. Lines written here name the file and the problem, never the content.
void load() {
    auto& s = state();
    if (s.loaded) return;
    // Set before the read, so the early returns below count as loaded too: a bad file is tried and
    // logged once, not at each Get.
    s.loaded = true;
    s.value.clear();
    if (s.path.empty()) return;
    auto r = DataFiles::ReadSmall(s.path, ProtectedStorage::kMaxBytes);
    using Status = DataFiles::ReadResult::Status;
    if (r.status == Status::Missing) return;
    if (r.status == Status::Ok) {
        if (r.owner != geteuid()) {
            Log::Error(kLog, "the credential file " + s.path + " belongs to another user; it is not used");
            return;
        }
        // The mask picks the group and other bits: 0644 & 077 is 044, so the mode is tightened,
        // while 0600 gives 0 and is left alone.
        if ((r.mode & 077) != 0) {
            // Someone loosened it: back to the user alone, then use it.
            if (chmod(s.path.c_str(), 0600) == 0)
                Log::Error(kLog, "the credential file " + s.path + " was readable by others; its mode is now 0600");
            else
                Log::Error(kLog, "the credential file " + s.path + " is readable by others and its mode could not be changed");
        }
        s.value = std::move(r.data);
        return;
    }
    if (r.status == Status::NoPermission) {
        // The user's modes, not damage: the file stays as it is, and this run keeps its credential in
        // memory rather than replace the file.
        Log::Error(kLog, "the credential file " + s.path + " cannot be read (" + r.error +
                             "); it was left untouched and the credential is kept in memory this run");
        // With the path empty, a later Set stops after updating memory and so cannot replace the
        // unreadable file.
        s.path.clear();
        return;
    }
    std::string err;
    // The path is kept here, so the next Set writes a fresh file at the usual place.
    std::string aside = DataFiles::MoveAside(s.path, {}, &err);
    if (aside.empty())
        Log::Error(kLog, "the credential file " + s.path + " cannot be used (" + r.error + ") and could not be moved aside (" +
                             err + "); starting without a credential");
    else
        Log::Error(kLog, "the credential file " + s.path + " could not be used (" + r.error + "); moved it to " + aside +
                             " and starting without a credential");
}
}  // namespace

void ProtectedStorage::Open(const std::string& path) {
    auto& s = state();
    s.path = path;
    s.loaded = false;
    s.value.clear();
    // "a/b/credential" makes "a/b"; a bare name or a file directly under "/" has no folder to
    // make.
    if (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0) DataPaths::MakeFolders(path.substr(0, slash));
}

void ProtectedStorage::OpenDefault() {
    std::string path = DataPaths::DataFile("credential");
    if (path.empty()) UseMemory();
    else Open(path);
}

void ProtectedStorage::UseMemory() {
    auto& s = state();
    s.path.clear();
    s.value.clear();
    // Marks the empty value as final, so load() returns at once.
    s.loaded = true;
}

std::string ProtectedStorage::Get() {
    load();
    return state().value;
}

bool ProtectedStorage::Has() {
    load();
    return !state().value.empty();
}

bool ProtectedStorage::Set(std::string_view value) {
    if (value.empty()) return Clear();
    // Must come before the assignment: a load that ran later would overwrite the new value, and
    // this one may clear the path or move a damaged file aside before the write.
    load();
    auto& s = state();
    s.value.assign(value);
    if (s.path.empty()) return true;
    std::string err;
    if (!DataFiles::WriteAtomically(s.path, value, 0600, &err)) {
        Log::Error(kLog, "could not store the credential (" + err + "); it is kept for this run only");
        return false;
    }
    return true;
}

bool ProtectedStorage::Clear() {
    auto& s = state();
    s.value.clear();
    // Keeps a later Get from reading the old file back, also when the delete below fails.
    s.loaded = true;
    if (s.path.empty()) return true;
    if (!DataFiles::Remove(s.path)) {
        Log::Error(kLog, "could not delete the credential file " + s.path);
        return false;
    }
    DataFiles::SyncFolderOf(s.path);
    return true;
}

// The reference follows the shared state, so a later Open, UseMemory or load may change the text
// it shows.
const std::string& ProtectedStorage::path() { return state().path; }
