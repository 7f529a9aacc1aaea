#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/level/LevelDescription.h"

class ComponentRegistry;
class LevelConventions;

// Level files: JSON under assets/levels/, read into a LevelDescription. One object:
//
//   {"name": "test rooms",
//    "blocks": [
//      {"kind": "floor", "name": "hall", "position": [10, 0, 5], "size": [20, 0.2, 10]},
//      {"kind": "door", "position": [10, 0, 5], "size": [10, 3, 0.2], "yaw": 90,
//       "opening": {"width": 1.2, "height": 2.2, "offset": 0}, "cut": "hall door", "closed": false},
//      {"kind": "stairs", "position": [3, 0, 14], "size": [2, 3, 6], "steps": 15},
//      {"kind": "ladder", "name": "ladder", "bottom": [18, 0, 8], "top": [18, 3, 9.2], "radius": 0.5},
//      {"kind": "trigger", "name": "upstairs", "position": [5, 3, 15], "size": [4, 2, 4], "tag": "Zone"},
//      {"kind": "marker", "name": "spawn", "position": [3, 0, 5], "yaw": 90}]}
//
// Block fields (LevelBlock gives their meaning): every block has "kind" and may have "name", "tag" and
// "layer" (a layer's name or its number; names and tags are the game's LevelConventions). Floors, walls, ceilings, boxes, ramps, stairs, doors and triggers
// need "position" and "size" and may have "yaw"; ramps may have "thickness"; stairs need "steps"; doors need
// "opening" {"width", "height"} (optional "offset") and may have "cut" and "closed". Ladders need "bottom"
// and "top" and may have "radius"; markers need "position" and may have "yaw". Points and sizes are three
// numbers. A field not listed for the kind is refused, so that a misspelt one is not silently dropped.
//
// Beside "blocks", a level may place objects with components and define templates ("objects" and
// "templates", SceneFile gives their form); their classes and fields are those of the ComponentRegistry the
// level is read with. Read without one, a level may place objects without components only.
class LevelFile {
public:
    // Larger files are refused unread.
    static constexpr size_t kMaxBytes = 8u << 20;

    // Reads a level from JSON text. Returns every problem found, each naming its block; when there is none,
    // `out` holds the level, otherwise `out` is left as it was.
    static std::vector<std::string> Parse(std::string_view text, const LevelConventions& conventions,
                                          LevelDescription& out);
    static std::vector<std::string> Parse(std::string_view text, const LevelConventions& conventions,
                                          const ComponentRegistry& registry, LevelDescription& out);
    // Reads the file at `path` as Parse does; the messages begin with the file's name and are also written
    // to the error log. A level without a "name" takes the file's name without its extension.
    static std::vector<std::string> Load(const std::string& path, const LevelConventions& conventions,
                                         LevelDescription& out);
    static std::vector<std::string> Load(const std::string& path, const LevelConventions& conventions,
                                         const ComponentRegistry& registry, LevelDescription& out);
    // assets/levels/<levelName>.json
    static std::string PathOf(std::string_view levelName);
};
