#pragma once
#include <functional>
#include <string>
#include <string_view>

// Debug lines, switched per class: a line of class C is written when C's flag or the global flag is on.
class Log {
public:
    using Sink = std::function<void(std::string_view cls, std::string_view line)>;

    static void Debug(std::string_view cls, std::string_view line);
    // Always written: errors that a maintainer must see (bad data files, a store that could not open).
    static void Error(std::string_view cls, std::string_view line);
    static bool IsEnabled(std::string_view cls);
    static void SetEnabled(std::string_view cls, bool on);
    static void SetAllEnabled(bool on);
    // Replaces the output (standard error by default); an empty sink restores it.
    static void SetSink(Sink sink);
    static void Reset();
};
