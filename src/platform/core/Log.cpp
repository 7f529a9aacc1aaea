/*
 * Routes log lines to the installed sink, or to standard error when there is none. Debug passes a
 * line on only if IsEnabled agrees, while Error skips that test. The flags and the sink sit in one
 * static state built on first use, so logging works even during static initialisation.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <set>

namespace {
struct LogState {
    // The transparent comparison lets find take a string_view without building a string.
    std::set<std::string, std::less<>> enabled;
    bool all = false;
    Log::Sink sink;
};
LogState& state() {
    static LogState s;
    return s;
}
void write(std::string_view cls, std::string_view line) {
    auto& s = state();
    if (s.sink) {
        s.sink(cls, line);
        return;
    }
    std::fprintf(stderr, "[%.*s] %.*s\n", int(cls.size()), cls.data(), int(line.size()), line.data());
}
}  // namespace

void Log::Debug(std::string_view cls, std::string_view line) {
    if (IsEnabled(cls)) write(cls, line);
}
void Log::Error(std::string_view cls, std::string_view line) { write(cls, line); }
bool Log::IsEnabled(std::string_view cls) {
    auto& s = state();
    return s.all || s.enabled.find(cls) != s.enabled.end();
}
// Switching a class off does not silence it while the global flag is on.
void Log::SetEnabled(std::string_view cls, bool on) {
    if (on) state().enabled.emplace(cls);
    else if (auto it = state().enabled.find(cls); it != state().enabled.end()) state().enabled.erase(it);
}
void Log::SetAllEnabled(bool on) { state().all = on; }
void Log::SetSink(Sink sink) { state().sink = std::move(sink); }
void Log::Reset() {
    state().enabled.clear();
    state().all = false;
    state().sink = nullptr;
}
