/*
 * Hands out one identifier per install from a single shared state. The Use functions only choose
 * the source and touch no file; the first request that finds no identifier held reads the file, or
 * makes a new value and stores it. Choosing a source again replaces what was held.
 */
#include "platform/device/DeviceInfo.h"

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"

namespace {
struct DeviceState {
    std::string path;  // empty: memory only
    std::string id;    // the identifier once known
};
DeviceState& state() {
    static DeviceState s;
    return s;
}
const bool registered = StaticState::Register([] { DeviceInfo::UseMemory(); });

std::string loadOrCreate(const std::string& path) {
    auto r = DataFiles::ReadSmall(path, 4096);
    if (r.status == DataFiles::ReadResult::Status::Ok) {
        // The file is written with a newline at its end, so 33 characters are read back and must
        // shrink to 32 to pass the check.
        std::string id = r.data;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (DeviceInfo::IsValidIdentifier(id)) return id;
        // The status stays Ok, which is not Missing, so the file is moved aside below with this as
        // the reason.
        r.error = "it does not hold an identifier";
    }
    std::string fresh = DataFiles::RandomHex(16);
    if (r.status != DataFiles::ReadResult::Status::Missing) {
        std::string err;
        std::string aside = DataFiles::MoveAside(path, {}, &err);
        if (aside.empty()) {
            Log::Error("DeviceInfo", "device id file " + path + " is unusable (" + r.error + ") and could not be moved aside (" +
                                         err + "); using a new identifier for this run only");
            // Returns before the write, which would rename the new file over the one that could
            // not be moved.
            return fresh;
        }
        Log::Error("DeviceInfo", "device id file " + path + " was unusable (" + r.error + "); moved it to " + aside +
                                     " and made a new identifier");
    }
    std::string err;
    if (!DataFiles::WriteAtomically(path, fresh + "\n", 0600, &err))
        Log::Error("DeviceInfo", "could not store the device identifier (" + err + "); it lasts this run only");
    return fresh;
}
}  // namespace

bool DeviceInfo::IsValidIdentifier(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    auto& s = state();
    // The result is held even if storing it failed, so callers see one value until the source
    // changes or a reset.
    if (s.id.empty()) s.id = s.path.empty() ? DataFiles::RandomHex(16) : loadOrCreate(s.path);
    return s.id;
}

void DeviceInfo::UseDataFolder() {
    std::string path = DataPaths::DataFile("device_id");
    if (path.empty()) UseMemory();
    else UseFile(path);
}

void DeviceInfo::UseFile(const std::string& path) {
    state().path = path;
    // Forgets the old source's identifier, so the next request reads the new path.
    state().id.clear();
}

void DeviceInfo::UseMemory(std::string_view fixedId) {
    state().path.clear();
    state().id = std::string(fixedId);
}
