#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/level/LevelBlock.h"

// The tags and the named layers a level may give its blocks, and what each kind of block gets when it names
// none. Layers are numbers 0 to 31; those without a name here are written by number.
class LevelLayers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;  // the layer rays skip unless their mask names it
    static constexpr int kFloor = 8;          // floors, stairs and ramps: what the mask jump may land on
    static constexpr int kWall = 9;           // walls and doors
    static constexpr int kCeiling = 10;       // what the stand-up ray and the release check look for

    // The layer called `name`, or -1.
    static int LayerNamed(std::string_view name);
    // The name of `layer`; "" when it has none.
    static std::string_view NameOf(int layer);

    // Every tag the game's objects carry, "Untagged" first.
    static const std::vector<std::string>& tags();
    static bool IsKnownTag(std::string_view tag);

    // Floors, stairs and ramps lie on kFloor and carry "Floor"; walls and doors lie on kWall, ceilings on
    // kCeiling; boxes, ladders, triggers and markers on kDefault; all but the floors are "Untagged".
    static int DefaultLayerOf(LevelBlockKind kind);
    static std::string_view DefaultTagOf(LevelBlockKind kind);
};
