#pragma once
#include <string>
#include <string_view>

// Where the game keeps its files, after the XDG base-directory rules. Each call creates the folder
// (mode 0700) when it is missing; an empty result means there is no usable home folder, and callers
// then keep their data in memory.
struct DataPaths {
    // $XDG_DATA_HOME/cloister, else ~/.local/share/cloister: preferences, credential, device id.
    // An existing folder loses its group and other permissions (0755 -> 0700).
    static std::string DataFolder();
    // $XDG_CONFIG_HOME/cloister, else ~/.config/cloister: settings.ini.
    static std::string ConfigFolder();
    // DataFolder() + "/" + name, or "" when there is no data folder.
    static std::string DataFile(std::string_view name);
    static std::string ConfigFile(std::string_view name);

    // mkdir -p with `mode` for the folders it creates; true when `path` is a folder afterwards.
    static bool MakeFolders(const std::string& path, unsigned mode = 0700);
};
