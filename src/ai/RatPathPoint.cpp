/*
 * Draws the rat's next path at a waypoint from those that run through it.
 */
#include "ai/RatPathPoint.h"

#include "ai/RatPath.h"
#include "platform/core/Random.h"

RatPath* RatPathPoint::GetOtherPath(RatPath* path) const {
    if (!IsJunction()) return paths.empty() ? path : paths.front().get();
    std::vector<RatPath*> others;
    for (const Ref<RatPath>& p : paths)
        if (p && p.get() != path) others.push_back(p.get());
    // Each entry was either empty or the given path.
    if (others.empty()) return path;
    return others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
}
