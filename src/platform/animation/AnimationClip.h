#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// What a clip does when its time runs past its end (or, played backwards, past its start).
enum class WrapMode {
    Once,          // stops and goes back to its start
    Loop,          // starts the next pass
    ClampForever,  // holds the last pose and keeps playing until stopped
};

// A call to a method by name at a time of a clip, with an optional number for the method.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string functionName;
    std::optional<float> floatParameter;
};

// One key of a transform track: the value at a time (seconds).
template <class T>
struct TransformKey {
    float time = 0;
    T value{};
};

// The keyed local position, rotation and scale of one object of a figure, found by its path of child
// names under the clip player's object ("" is that object itself, "Body/Head" a grandchild). A channel
// without keys is left as it is. Keys are in increasing time; values between keys are interpolated
// (straight lines, rotations the short way round) and held before the first key and after the last.
struct TransformTrack {
    std::string path;
    std::vector<TransformKey<Vector3>> position;
    std::vector<TransformKey<Quaternion>> rotation;
    std::vector<TransformKey<Vector3>> scale;

    static Vector3 Evaluate(const std::vector<TransformKey<Vector3>>& keys, float time);
    static Quaternion Evaluate(const std::vector<TransformKey<Quaternion>>& keys, float time);
};

// A named motion of a figure: its length, what happens at its end, transform tracks and events. Clips
// come from the clip files of assets/animation (ClipFile) and are shared by every player that holds them.
class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds, above 0
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformTrack> tracks;
    std::vector<AnimationEvent> events;  // in increasing time, none past the length

    // The events of one pass whose time lies in [from, to) (from < to), or in [from, to] when the pass
    // ends at `to`, appended to `out` in the order they are crossed. Backwards (from > to): those in
    // (to, from], or [to, from] when the pass ends at `to`.
    void EventsCrossed(float from, float to, bool passEnds, std::vector<const AnimationEvent*>& out) const;
};
