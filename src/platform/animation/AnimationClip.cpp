#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace {

// The index of the last key at or before `time`, or -1 before the first.
template <class T>
int KeyBefore(const std::vector<TransformKey<T>>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const TransformKey<T>& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The value at `time`: held before the first key and after the last, mixed between the two around it.
template <class T, class Mix>
T Sample(const std::vector<TransformKey<T>>& keys, float time, T none, Mix mix) {
    if (keys.empty()) return none;
    int i = KeyBefore(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    float span = keys[i + 1].time - keys[i].time;
    return mix(keys[i].value, keys[i + 1].value, span > 0 ? (time - keys[i].time) / span : 1.0f);
}

}  // namespace

Vector3 TransformTrack::Evaluate(const std::vector<TransformKey<Vector3>>& keys, float time) {
    return Sample(keys, time, Vector3::zero(), Vector3::LerpUnclamped);
}

Quaternion TransformTrack::Evaluate(const std::vector<TransformKey<Quaternion>>& keys, float time) {
    return Sample(keys, time, Quaternion::identity(), Quaternion::Slerp);
}

void AnimationClip::EventsCrossed(float from, float to, bool passEnds,
                                  std::vector<const AnimationEvent*>& out) const {
    if (from <= to) {
        for (const AnimationEvent& e : events)
            if (e.time >= from && (e.time < to || (passEnds && e.time <= to))) out.push_back(&e);
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->time <= from && (it->time > to || (passEnds && it->time >= to))) out.push_back(&*it);
    }
}
