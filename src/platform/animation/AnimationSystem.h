#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

class Animation;

// Runs every enabled clip player once a frame, after the fixed steps and before LateUpdate, by the
// frame's scaled time. Players join while they are enabled on an active object; one that is disabled or
// destroyed in the middle of the pass is skipped from then on. The runtime owns it and puts it in the
// engine's animation slot.
class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The running engine's animation system, or null.
    static AnimationSystem* Current();

    void Add(Animation* player);
    void Remove(Animation* player);
    int playerCount() const;

    // One frame's pass over the players.
    void Update(float dt);
    void OnAnimate(float dt) override { Update(dt); }

private:
    std::vector<Animation*> players_;  // null where one left during a pass
    bool updating_ = false;
};
