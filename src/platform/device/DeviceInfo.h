#pragma once
#include <string>
#include <string_view>

// Facts about this install and machine.
//
// The device identifier is made once (32 random lower-case hex characters) and kept in its own file,
// "device_id" in the data folder, once the game calls UseDataFolder() at start. Until then, and after
// StaticState::ResetAll(), it lives in memory only: each reset gives a new one.
struct DeviceInfo {
    static std::string deviceUniqueIdentifier();

    static void UseDataFolder();
    static void UseFile(const std::string& path);
    // Memory only; with `fixedId` non-empty that is the identifier.
    static void UseMemory(std::string_view fixedId = "");

    // The application's version: CMake's project version.
    static std::string version() { return "0.1.0"; }
    // The running platform as the platform enumeration spells it.
    static std::string platform() { return "Linux"; }

    // 32 hex characters, nothing else.
    static bool IsValidIdentifier(std::string_view id);
};
