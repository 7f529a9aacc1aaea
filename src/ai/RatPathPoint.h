#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RatPath;

// A waypoint of the rat's paths; one shared by several paths is a junction.
class RatPathPoint : public Behaviour {
public:
    std::vector<Ref<RatPath>> paths;

    bool IsJunction() const { return paths.size() > 1; }
    // A random path through here other than `path`; `path` itself when it is the only one.
    RatPath* GetOtherPath(RatPath* path) const;
};
