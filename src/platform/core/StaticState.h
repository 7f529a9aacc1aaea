#pragma once
#include <functional>

// Process-wide state (manager singletons, global settings) registers how to return to its first
// value, so that each test, or a fresh engine, starts from the same place.
struct StaticState {
    // Returns true so it can initialise a file-scope constant.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};
