#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class RatBehaviour;
class RatPath;
class RatPathPoint;

// The registry of the rat's paths, through which the gum ball reaches the rat.
class RatPathManager : public Behaviour {
public:
    static inline InstanceSlot<RatPathManager> instance;

    std::vector<Ref<RatPath>> paths;  // at least one
    Ref<RatBehaviour> mRat;

    void Awake() override { instance = this; }

    // Among the paths through `point`, the one whose centre lies farthest from the player's body; `path`
    // unless another is strictly farther.
    RatPath* GetBestPath(RatPathPoint* point, RatPath* path) const;
    RatPath* GetRandomPath() const;
};
