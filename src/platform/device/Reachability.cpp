/*
 * Keeps one process-wide flag, atomic so that threads can set and read it without a lock.
 */
#include "platform/device/Reachability.h"

#include <atomic>

#include "platform/core/StaticState.h"

namespace {
std::atomic<bool>& reachable() {
    static std::atomic<bool> r{true};
    return r;
}
const bool registered = StaticState::Register([] { reachable() = true; });
}  // namespace

bool Reachability::IsInternetReachable() { return reachable(); }
void Reachability::SetInternetReachable(bool r) { reachable() = r; }
