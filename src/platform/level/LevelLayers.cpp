/*
 * Answers which layer and tag a level's block gets, from a fixed table of named layers, a fixed
 * list of tags and two switches over the block's kind. A failed lookup is answered by a value (-1,
 * an empty name or false) and not by an error, so the caller has to test for it.
 */
#include "platform/level/LevelLayers.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Read in both directions, by LayerNamed and NameOf; a layer constant without an entry here can be
// given by number only.
constexpr std::array<std::pair<int, std::string_view>, 5> kLayerNames{{
    {LevelLayers::kDefault, "Default"},
    {LevelLayers::kIgnoreRaycast, "Ignore Raycast"},
    {LevelLayers::kFloor, "Floor"},
    {LevelLayers::kWall, "Wall"},
    {LevelLayers::kCeiling, "Ceiling"},
}};
}  // namespace

int LevelLayers::LayerNamed(std::string_view name) {
    for (auto& [layer, n] : kLayerNames)
        if (n == name) return layer;
    return -1;
}

std::string_view LevelLayers::NameOf(int layer) {
    for (auto& [l, n] : kLayerNames)
        if (l == layer) return n;
    return "";
}

const std::vector<std::string>& LevelLayers::tags() {
    // "Zombie" is what the swing doors test for the nun; "trampolin" is lower case on purpose.
    static const std::vector<std::string> kTags{
        "Untagged", "MainCamera",    "Player",    "Nun",          "Touchable",      "Takeable", "Epic",
        "Climb",    "Child",         "Pushable",  "Rat",          "Car",            "GarageDoor",
        "CrawlEntrance", "PrayZone", "BlockNunSight", "MinigameTarget", "Floor", "trampolin", "Zombie",
    };
    // Built on the first call and kept until the program ends, so the reference stays valid.
    return kTags;
}

// Compares whole tags with case: "Trampolin" is unknown although "trampolin" is listed.
bool LevelLayers::IsKnownTag(std::string_view tag) {
    const auto& all = tags();
    return std::find(all.begin(), all.end(), tag) != all.end();
}

int LevelLayers::DefaultLayerOf(LevelBlockKind kind) {
    switch (kind) {
        case LevelBlockKind::Floor:
        case LevelBlockKind::Stairs:
        case LevelBlockKind::Ramp: return kFloor;
        case LevelBlockKind::Wall:
        case LevelBlockKind::Door: return kWall;
        case LevelBlockKind::Ceiling: return kCeiling;
        default: return kDefault;
    }
}

std::string_view LevelLayers::DefaultTagOf(LevelBlockKind kind) {
    switch (kind) {
        case LevelBlockKind::Floor:
        case LevelBlockKind::Stairs:
        case LevelBlockKind::Ramp: return "Floor";
        default: return "Untagged";
    }
}
