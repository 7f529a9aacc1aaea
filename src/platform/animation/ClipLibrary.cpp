#include "platform/animation/ClipLibrary.h"

#include <map>

#include "platform/animation/ClipFile.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPaths.h"

namespace {

bool IsSetName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Read once per run: the files do not change under the game. A broken set is remembered as null, so
// its problems are logged once.
std::map<std::string, std::shared_ptr<const ClipSet>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ClipSet>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const ClipSet> ClipLibrary::Get(const std::string& name) {
    if (!IsSetName(name)) {
        Log::Error("ClipLibrary", "\"" + name + "\" is not a clip set's name (lower-case letters, digits and '_')");
        return nullptr;
    }
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto set = std::make_shared<ClipSet>();
    std::shared_ptr<const ClipSet> result;
    if (ClipFile::Load(PathOf(name), *set).empty()) result = std::move(set);
    cache[name] = result;
    return result;
}

std::string ClipLibrary::PathOf(const std::string& name) {
    return AssetPaths::File("animation/" + name + ".json");
}
