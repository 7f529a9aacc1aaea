/*
 * Holds reset callbacks in a function-local list, built on first use so file-scope registrations
 * can run in any order.
 */
#include "platform/core/StaticState.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool StaticState::Register(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void StaticState::ResetAll() {
    for (auto& r : resets()) r();
}
