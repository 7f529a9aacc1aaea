#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

// The clips of one figure or mechanism, as one clip file holds them.
struct ClipSet {
    std::string name;  // the file's name without ".json"
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    std::shared_ptr<const AnimationClip> Find(std::string_view clipName) const;
};

// Clip files: JSON under assets/animation/, one set of clips each (assets/animation/README.md gives
// the figures they move):
//
//   {"clips": [
//     {"name": "walk", "length": 1.0, "wrap": "loop",
//      "tracks": [{"path": "Hips/LegL", "rotation": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]]},
//                 {"path": "", "position": [[0, 0, 0, 0], [0.5, 0, 0.04, 0]]}],
//      "events": [{"time": 0.25, "method": "Step"}, {"time": 0.8, "method": "Dilate", "argument": 2}]}]}
//
// A clip needs "name" (unique in the file) and "length" (seconds, above 0); "wrap" is "once" (the
// default), "loop" or "clamp". A track needs "path" (child names under the player's object, "" for
// the object itself) and at least one of "position", "rotation" (Euler angles in degrees) and
// "scale", each a list of keys [time, x, y, z] in increasing time within the clip's length. An event
// needs "time" (within the length, events in time order) and "method" and may have "argument", a
// number. A field not listed here is refused, so that a misspelt one is not silently dropped.
class ClipFile {
public:
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr float kMaxLength = 600;  // seconds

    // Reads the clips of JSON text. Returns every problem found, each naming its clip; when there is
    // none, `out` holds the clips, otherwise it is left as it was.
    static std::vector<std::string> Parse(std::string_view text, ClipSet& out);
    // Reads the file at `path` as Parse does; the set takes the file's name, and the messages begin with
    // it and are also written to the error log.
    static std::vector<std::string> Load(const std::string& path, ClipSet& out);
};
