#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// UTC wall-clock time: the one place the game reads the real date. Tests fix it and move it on;
// StaticState::ResetAll() returns it to the system clock.
struct Clock {
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    static void SetFixedUtcNow(TimePoint t);
    // Moves "now" on by `seconds` (may be negative), on a fixed clock or on the system clock.
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool IsFixed();

    // A moment from its UTC calendar fields; out-of-range fields are not checked here.
    static TimePoint FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static double SecondsBetween(TimePoint from, TimePoint to);

    // ISO 8601 UTC text to whole seconds (fractions are dropped): "2026-12-26T13:05:00Z".
    static std::string ToIso8601(TimePoint t);
    static std::string UtcNowIso8601() { return ToIso8601(UtcNow()); }
    // Reads "YYYY-MM-DDTHH:MM:SSZ", also with a fraction of a second (".250") and with an offset
    // ("+01:00", "-0530") in place of "Z". Anything else, or an impossible date, gives nullopt: a stored
    // date that cannot be read counts as absent.
    static std::optional<TimePoint> ParseIso8601(std::string_view text);
    // The invariant pattern "MM/dd/yyyy HH:mm:ss" (24-hour), UTC: "12/26/2026 13:05:00".
    static std::string ToInvariantText(TimePoint t);
    // Compact form used in file names: "20261226T130500Z".
    static std::string ToFileStamp(TimePoint t);
};
