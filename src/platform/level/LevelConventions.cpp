/*
 * Keeps a game's tags, layer names and per-kind defaults in small lists, which the constructor
 * seeds with the engine's own entries. The setters return the object so calls can be chained.
 * Lookups see only what has been set so far, so the setup belongs before a level is read or
 * checked.
 */
#include "platform/level/LevelConventions.h"

#include <algorithm>

LevelConventions::LevelConventions() {
    tags_.emplace_back(kUntagged);
    layerNames_ = {{kDefaultLayer, "Default"}, {kIgnoreRaycastLayer, "Ignore Raycast"}};
    kindDefaults_.fill({kDefaultLayer, std::string(kUntagged)});
}

LevelConventions& LevelConventions::AddTag(std::string tag) {
    if (!IsKnownTag(tag)) tags_.push_back(std::move(tag));
    return *this;
}

LevelConventions& LevelConventions::NameLayer(int layer, std::string name) {
    if (layer < 0 || layer > 31) return *this;
    auto it = std::find_if(layerNames_.begin(), layerNames_.end(), [&](auto& l) { return l.first == layer; });
    if (it != layerNames_.end())
        it->second = std::move(name);
    else
        layerNames_.emplace_back(layer, std::move(name));
    return *this;
}

LevelConventions& LevelConventions::SetKindDefaults(LevelBlockKind kind, int layer, std::string tag) {
    if (layer < 0 || layer > 31) return *this;
    // Passes a copy, because the next line moves the tag away.
    AddTag(tag);
    kindDefaults_[static_cast<size_t>(kind)] = {layer, std::move(tag)};
    return *this;
}

int LevelConventions::LayerNamed(std::string_view name) const {
    for (auto& [layer, n] : layerNames_)
        if (n == name) return layer;
    return -1;
}

std::string_view LevelConventions::NameOf(int layer) const {
    for (auto& [l, n] : layerNames_)
        if (l == layer) return n;
    return "";
}

bool LevelConventions::IsKnownTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// The kind is the array index, and the array ends at Marker, so a kind declared after Marker would
// index past it.
int LevelConventions::DefaultLayerOf(LevelBlockKind kind) const {
    return kindDefaults_[static_cast<size_t>(kind)].first;
}

std::string_view LevelConventions::DefaultTagOf(LevelBlockKind kind) const {
    return kindDefaults_[static_cast<size_t>(kind)].second;
}
