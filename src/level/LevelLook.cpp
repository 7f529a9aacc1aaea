/*
 * Gives a built level its look. Apply walks the static objects, finds each one's surface by name
 * in a fixed table, and hands its renderer a material made for that object. An unknown name is
 * reported but still ends in a material, because the object's layer then decides the surface.
 * After the objects, the level gets an atmosphere component unless one is found on it.
 */
#include "level/LevelLook.h"

#include <array>

#include "level/LevelAtmosphere.h"
#include "level/LevelLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

struct Surface {
    std::string_view name;
    const char* texture;     // in assets/textures, made by scripts/make_textures.py
    Color tint;              // multiplies the texture
    // Used as a divisor, so a new row must not put zero here.
    float metresPerPicture;  // level faces are mapped one texture length per metre before this
    bool glows;              // drawn in its own light, whatever lamps shine on it
};

// Tints stay near white on the floors (the pictures are already muted) and go down on the ceiling, which
// only ever sees the lamps from below.
constexpr std::array<Surface, 9> kSurfaces = {{
    {"planks", "floor_planks", Color(1.0f, 1.0f, 1.0f), 1.0f, false},
    {"tiles", "floor_tiles", Color(1.0f, 1.0f, 1.0f), 1.2f, false},
    {"plaster", "plaster", Color(1.0f, 1.0f, 1.0f), 1.5f, false},
    {"ceiling", "plaster", Color(0.55f, 0.53f, 0.5f), 1.5f, false},
    {"brick", "brick", Color(1.0f, 1.0f, 1.0f), 2.0f, false},
    {"stone", "stone", Color(1.0f, 1.0f, 1.0f), 2.0f, false},
    {"grass", "grass", Color(1.0f, 1.0f, 1.0f), 2.0f, false},
    {"wood", "wood", Color(1.0f, 1.0f, 1.0f), 1.0f, false},
    {"window", "window_moonlit", Color(0.8f, 0.85f, 0.9f), 1.0f, true},
}};

const Surface* Find(std::string_view name) {
    for (const Surface& s : kSurfaces)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

std::shared_ptr<Material> LevelLook::SurfaceMaterial(std::string_view surface) {
    const Surface* s = Find(surface);
    if (!s) return nullptr;
    auto m = std::make_shared<Material>(std::string(s->name));
    m->mainTexture = s->texture;
    m->color = s->tint;
    // Faces already repeat the picture once per metre, so a picture meant to cover 2 metres needs
    // scale 1 / 2 = 0.5, and the tiles' 1.2 gives about 0.83.
    m->mainTextureScale = Vector2(1.0f / s->metresPerPicture, 1.0f / s->metresPerPicture);
    if (s->glows) m->shader = "Unlit/Texture";
    return m;
}

std::string_view LevelLook::DefaultSurface(int layer) {
    switch (layer) {
        case LevelLayers::kFloor: return "planks";
        case LevelLayers::kWall: return "plaster";
        case LevelLayers::kCeiling: return "ceiling";
        default: return "wood";
    }
}

std::vector<std::string> LevelLook::Apply(LevelRoot& level) {
    std::vector<std::string> errors;
    for (GameObject* go : level.staticObjects()) {
        auto* renderer = go->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        std::string_view named = level.SurfaceOf(go);
        // An empty name means the blocks asked for no surface. It is kept apart from an unknown
        // name so that it brings no message.
        std::shared_ptr<Material> material = named.empty() ? nullptr : SurfaceMaterial(named);
        if (!named.empty() && !material) {
            errors.push_back("level \"" + level.levelName() + "\": unknown surface \"" + std::string(named) +
                             "\"; " + go->name + " keeps its layer's");
            Log::Error("LevelLook", errors.back());
        }
        // The names DefaultSurface returns are rows of the table, so this lookup cannot give null;
        // renaming a row means changing it there too.
        if (!material) material = SurfaceMaterial(DefaultSurface(go->layer));
        renderer->SetMaterial(std::move(material));
    }
    if (!level.gameObject()->GetComponentInChildren<LevelAtmosphere>(true))
        level.gameObject()->AddComponent<LevelAtmosphere>();
    return errors;
}
