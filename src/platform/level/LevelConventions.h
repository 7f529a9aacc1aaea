#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/level/LevelBlock.h"

// What a level's tags and layers mean belongs to the game: it hands the level reader, checker and builder
// the tags its objects may carry, the names of its layers and what each kind of block gets when it names
// none. Layers are numbers 0 to 31; those without a name are written by number.
class LevelConventions {
public:
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;  // the layer rays skip unless their mask names it
    static constexpr std::string_view kUntagged = "Untagged";

    // Only the engine's own: the tag "Untagged", the layers "Default" (0) and "Ignore Raycast" (2), and
    // every kind of block on the default layer, untagged.
    LevelConventions();

    // A tag blocks may carry.
    LevelConventions& AddTag(std::string tag);
    // Names `layer` (0 to 31; others are ignored); a later name for a layer replaces the earlier.
    LevelConventions& NameLayer(int layer, std::string name);
    // What a block of `kind` gets when it names no layer or no tag (a layer outside 0 to 31 is ignored);
    // the tag becomes a known one.
    LevelConventions& SetKindDefaults(LevelBlockKind kind, int layer, std::string tag);

    // The layer called `name`, or -1.
    int LayerNamed(std::string_view name) const;
    // The name of `layer`; "" when it has none.
    std::string_view NameOf(int layer) const;
    // Every known tag, "Untagged" first.
    const std::vector<std::string>& tags() const { return tags_; }
    bool IsKnownTag(std::string_view tag) const;
    int DefaultLayerOf(LevelBlockKind kind) const;
    std::string_view DefaultTagOf(LevelBlockKind kind) const;

private:
    static constexpr size_t kKinds = static_cast<size_t>(LevelBlockKind::Marker) + 1;

    std::vector<std::string> tags_;
    std::vector<std::pair<int, std::string>> layerNames_;
    std::array<std::pair<int, std::string>, kKinds> kindDefaults_;
};
