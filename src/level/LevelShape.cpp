/*
 * Builds one material on waking, from a named surface or a plain colour, adds any glow and hands
 * it with the shape to the object's mesh renderer.
 */
#include "level/LevelShape.h"

#include "level/LevelLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

void LevelShape::Awake() {
    std::shared_ptr<Material> material = surface.empty() ? nullptr : LevelLook::SurfaceMaterial(surface);
    if (material) {
        // The tint multiplies each channel: a surface red of 0.5 under a tint of 0.8 gives 0.4,
        // and the default white changes nothing.
        material->color = Color(material->color.r * color.r, material->color.g * color.g,
                                material->color.b * color.b, material->color.a * color.a);
    } else {
        if (!surface.empty())
            Log::Error("LevelShape", gameObject()->name + ": unknown surface \"" + surface + "\", drawn plain");
        material = std::make_shared<Material>(gameObject()->name);
        material->color = color;
    }
    if (emission.r > 0 || emission.g > 0 || emission.b > 0) material->SetColor("_EmissionColor", emission);
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->SetMaterial(std::move(material));
}
