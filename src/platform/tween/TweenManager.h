#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"

// Runs every tween, once a frame after LateUpdate: scaled tweens by the frame's game time, the ones
// set to real time by its unscaled time. The runtime owns it and puts it in the engine's tween slot;
// the factories of Tweens find it there.
// A tween made during a frame's Update is first advanced in that frame, by the frame's whole step;
// one made by a tween's callback, in the next frame.
class TweenManager : public EngineSystem {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's tween manager, or null.
    static TweenManager* Current();

    void Add(const TweenPtr& tween);
    // Kills the running tweens whose target is `target` (an object's or transform's address, or a
    // key). Returns how many there were.
    int KillTweensOf(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens not ended, sequences counted once (not their entries).
    int activeCount() const;

    // One frame's step; OnLateFrame calls it.
    void Update(float dt, float unscaledDt);
    void OnLateFrame(float dt, float unscaledDt) override { Update(dt, unscaledDt); }

private:
    std::vector<TweenPtr> tweens_;
};
