#pragma once
#include <vector>

// One point of a curve: the value at a time, with the slopes (value per unit of time) on its two sides.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time, drawn through keyframes by cubic Hermite pieces. Before the first key and after
// the last the curve holds the end value; an empty curve is 0 everywhere. Scene data uses curves for
// easing (time and value both 0..1) and for staggering.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A straight line between the two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts a key in time order and returns its index; a key at the time of an existing one replaces it.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // in increasing time
};
