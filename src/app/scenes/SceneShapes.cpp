/*
 * Makes the objects, materials and lights that the scene builders put together. Block builds on
 * Empty and Glow on Surface, so placing and material set-up are each written once. Objects belong
 * to the scene passed in, while materials are shared pointers that several blocks may use.
 */
#include "app/scenes/SceneShapes.h"

#include "app/scenes/SceneLookReset.h"
#include "level/LevelLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

GameObject* SceneShapes::Empty(Scene& scene, GameObject* parent, const char* name, Vector3 position) {
    GameObject* go = scene.CreateGameObject(name);
    // False keeps the local values as they are instead of holding the world place; the position
    // set next is then relative to the parent.
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->transform().localPosition = position;
    return go;
}

GameObject* SceneShapes::Block(Scene& scene, GameObject* parent, const char* name, PrimitiveShape shape,
                               Vector3 position, Vector3 size, std::shared_ptr<Material> material) {
    GameObject* go = Empty(scene, parent, name, position);
    // The size is the object's scale, so anything hung from a block is stretched with it. Groups
    // should hang from an Empty.
    go->transform().localScale = size;
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->SetMaterial(std::move(material));
    return go;
}

std::shared_ptr<Material> SceneShapes::Surface(const char* name, Color c, const char* texture, Vector2 repeat) {
    auto m = std::make_shared<Material>(name);
    m->color = c;
    m->mainTexture = texture;
    m->mainTextureScale = repeat;
    return m;
}

std::shared_ptr<Material> SceneShapes::Dressed(std::string_view surface, Vector2 repeat) {
    std::shared_ptr<Material> m = LevelLook::SurfaceMaterial(surface);
    m->mainTextureScale = repeat;
    return m;
}

std::shared_ptr<Material> SceneShapes::Glow(const char* name, Color c) {
    auto m = Surface(name, c);
    m->shader = "Unlit/Color";
    return m;
}

Light* SceneShapes::Moonlight(Scene& scene, GameObject* parent, Vector3 euler, float intensity) {
    GameObject* moon = Empty(scene, parent, "Moonlight", {});
    // Sets the world rotation, so a turned parent does not change where the light comes from.
    moon->transform().SetRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    auto* light = moon->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(0.55f, 0.65f, 0.85f);
    light->intensity = intensity;
    return light;
}

void SceneShapes::NightLook(GameObject* root, Color fog, Color ambient) {
    // The settings below are global and the last call wins; this component ties their reset to the
    // root's life. The fog distances are left to the caller.
    root->AddComponent<SceneLookReset>();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = fog;
    RenderSettings::ambientLight = ambient;
}
