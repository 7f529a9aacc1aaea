/*
 * Locates the assets folder from the running program's own path, falling back to the path set at
 * build time.
 */
#include "platform/device/AssetPaths.h"

#include <filesystem>
#include <system_error>

namespace {
std::string find() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = self.parent_path() / AssetPaths::kInstalledRelative;
        // Normalizing folds the "..": "/opt/bin/../share/cloister" becomes "/opt/share/cloister".
        // The error code overload reports failure as false instead of throwing.
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return CLOISTER_SOURCE_ASSETS_DIR;
}
}  // namespace

const std::string& AssetPaths::Folder() {
    static const std::string folder = find();
    return folder;
}

std::string AssetPaths::File(std::string_view relative) { return Folder() + "/" + std::string(relative); }
