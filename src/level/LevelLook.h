#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LevelRoot;
class Material;

// How the school's built levels look: the surfaces their blocks are dressed in (generated textures in
// assets/textures, muted tints) and the night the level starts in.
//
// Surfaces by name: "planks", "tiles", "plaster", "ceiling" (plaster in shadow), "brick", "stone",
// "grass", "wood" and "window" (the moonlit pane, which glows by itself). A block that names none gets its
// layer's: floors, stairs and ramps planks, walls and doors plaster, ceilings "ceiling", anything else wood.
class LevelLook {
public:
    // A new material of that surface, named after it; null for a name the school has no surface of.
    static std::shared_ptr<Material> SurfaceMaterial(std::string_view surface);
    // The surface of a static object on `layer` whose blocks name none.
    static std::string_view DefaultSurface(int layer);

    // Dresses every merged static object of the level in its surface, and gives the level its night
    // (fog, ambient light and the cameras' clear colour, LevelAtmosphere) unless its scene data placed one.
    // Returns a message for each unknown surface (also logged); those blocks get their layer's surface.
    static std::vector<std::string> Apply(LevelRoot& level);
};
