#pragma once
#include <string>
#include <string_view>

// Where the game's assets (levels, clip sets, sounds, tables, textures) are read from. An installed
// copy finds them beside itself: the program in <prefix>/bin, the assets in <prefix>/share/cloister.
// A program run from its build tree, which has no such folder, reads the assets of the source tree
// it was built from.
struct AssetPaths {
    // The assets folder, without a trailing '/'; found once per process.
    static const std::string& Folder();
    // Folder() + "/" + relative.
    static std::string File(std::string_view relative);

    // The assets folder of an installation, relative to the program's own folder.
    static constexpr const char* kInstalledRelative = "../share/cloister";
};
