#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/MeshRenderer.h"

class GameObject;
class Light;
class Material;
class Scene;

// The pieces the code-built scenes (the menus' corridor, the intro) are made of: primitive shapes in
// plain or textured materials.
struct SceneShapes {
    // An empty object at `position` under `parent` (none: at the scene's root).
    static GameObject* Empty(Scene& scene, GameObject* parent, const char* name, Vector3 position);
    // A shape of `size` at `position` under `parent`.
    static GameObject* Block(Scene& scene, GameObject* parent, const char* name, PrimitiveShape shape, Vector3 position,
                             Vector3 size, std::shared_ptr<Material> material);
    static std::shared_ptr<Material> Surface(const char* name, Color c, const char* texture = "",
                                             Vector2 repeat = Vector2::one());
    // The school's own surface ("tiles", "plaster", "stone"...) in the given repeat.
    static std::shared_ptr<Material> Dressed(std::string_view surface, Vector2 repeat);
    // A surface that glows by itself (a lit window, a bulb).
    static std::shared_ptr<Material> Glow(const char* name, Color c);
    // The cold blue-grey moonlight, shining from `euler` (degrees).
    static Light* Moonlight(Scene& scene, GameObject* parent, Vector3 euler, float intensity);
    // A night's linear fog of `fog` colour and `ambient` light, given back to the defaults when `root` goes.
    static void NightLook(GameObject* root, Color fog, Color ambient);
};
