#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

// One clip in a clip player: where it is (time), how fast it runs and how much it counts in the pose.
// Reached as anim["walk"]; its settings stay as set while it is stopped, so that a clip can be put at its
// end with speed -1 before it is played backwards.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return clip_->name; }
    const AnimationClip& clip() const { return *clip_; }
    // The clip's length in seconds (not divided by the speed).
    float length() const { return clip_->length; }

    // Seconds into the clip. Setting it moves the pose without firing the events passed over.
    float time = 0;
    // Playing speed: 1 as authored, 0 freezes the clip where it is, below 0 plays it backwards.
    float speed = 1;
    // Taken from the clip; a player may change it for itself.
    WrapMode wrapMode;

    // The time as a share of the length: 0 at the start, 1 at the end; a looping clip counts its passes
    // (1.5 is halfway through the second).
    float normalizedTime() const { return time / clip_->length; }
    void SetNormalizedTime(float t) { time = t * clip_->length; }

    // Playing (which a cross-fade's fading clip still is) and its share of the pose, 0 to 1.
    bool enabled() const { return enabled_; }
    float weight() const { return weight_; }

private:
    friend class Animation;

    std::shared_ptr<const AnimationClip> clip_;
    bool enabled_ = false;
    float weight_ = 0;
    float fadeTarget_ = 0;  // the weight a cross-fade moves toward
    float fadeRate_ = 0;    // weight per second; 0 is no fade
    bool passEnded_ = false;  // this frame's step reached the end of a pass
    bool ending_ = false;     // a clip played once reached its end: posed there this frame, then stopped
    std::vector<int> bindings_;  // per track: the player's binding, -1 where the object is missing
    bool bound_ = false;
};
