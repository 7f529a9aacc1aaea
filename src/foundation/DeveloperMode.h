#pragma once

// The developer setting: cheats and developer operations work only while it is on. Off by default;
// the program turns it on from CLOISTER_DEVELOPER=1.
struct DeveloperMode {
    static inline bool enabled = false;
};
