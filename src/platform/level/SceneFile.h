#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/level/ComponentRegistry.h"
#include "platform/level/SceneDescription.h"

class JsonValue;
class LevelConventions;

// The scene data of a level file: two optional lists beside "blocks".
//
//   "templates": [
//     {"name": "torch", "components": [{"class": "LightFlicker", "fields": {"amount": 0.05}}],
//      "children": [{"name": "flame", "position": [0, 0.4, 0],
//                    "components": [{"class": "TileAnimation", "fields": {"xFrames": 8}}]}]}],
//   "objects": [
//     {"name": "hall lamp", "parent": "hall marker", "position": [2, 2.5, 0], "rotation": [0, 90, 0],
//      "scale": [1, 1, 1], "tag": "Untagged", "layer": "Default", "active": true,
//      "components": [{"class": "LightFlicker", "fields": {"speed": 4, "scaleObject": "hall lamp/bulb"}}],
//      "children": [{"name": "bulb"}]},
//     {"name": "torch 1", "template": "torch", "position": [5, 1, 3],
//      "components": [{"class": "LightFlicker", "fields": {"speed": 2}}],
//      "overrides": [{"object": "flame", "class": "TileAnimation", "fields": {"speed": 12}}]}]
//
// An object has a "name" (unique among its siblings; the level's placed objects share one set of names
// with its named blocks; no "/" in it); "parent" is for placed objects only. A template's children may be
// instances of other templates, but no template may contain itself. Field values follow the field's type
// (ComponentRegistry): true/false, numbers (within the field's bounds, where it has them), texts, an
// enumeration value's name, [x, y, z], [r, g, b(, a)], a curve as its keys in rising time ([[0, 0], [1, 1]],
// a key [time, value] or [time, value, in slope, out slope]), a reference's path as text (null for none), or
// a list of these. Anything else is refused with a message naming the object and the field.
class SceneFile {
public:
    // Objects one level may make, counting every object of every template instance.
    static constexpr size_t kMaxObjects = 20000;
    // How deep objects may hang inside each other, instances of templates included.
    static constexpr int kMaxDepth = 64;

    // Reads the "objects" and "templates" of a level file's root, appending a message for each problem.
    // `partNames` are the names the level's blocks give their objects (markers, triggers, ladders, cuts)
    // and `blockNames` every block's name, which placed objects may not take.
    static void Read(const JsonValue& root, const ComponentRegistry& registry, const LevelConventions& conventions,
                     const std::vector<std::string>& partNames, const std::vector<std::string>& blockNames,
                     SceneDescription& out, std::vector<std::string>& errors);
};
