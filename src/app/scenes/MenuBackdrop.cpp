#include "app/scenes/MenuBackdrop.h"

#include <memory>
#include <string_view>

#include "level/LevelLook.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {
constexpr float kLength = 26;     // metres of corridor, from the camera's back to the far window
constexpr float kHalfWidth = 1.4f;  // metres from the middle to a wall
constexpr float kHeight = 3.2f;

// The school's own surface in the corridor's repeat (the shapes' faces run 0..1 in texture space).
std::shared_ptr<Material> Dressed(std::string_view surface, Vector2 repeat) {
    std::shared_ptr<Material> m = LevelLook::SurfaceMaterial(surface);
    m->mainTextureScale = repeat;
    return m;
}

std::shared_ptr<Material> Surface(const char* name, Color c, const char* texture = "", Vector2 repeat = Vector2::one()) {
    auto m = std::make_shared<Material>(name);
    m->color = c;
    m->mainTexture = texture;
    m->mainTextureScale = repeat;
    return m;
}

GameObject* Block(Scene& scene, GameObject* parent, const char* name, PrimitiveShape shape, Vector3 position, Vector3 size,
                  std::shared_ptr<Material> material) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetParent(&parent->transform(), false);
    go->transform().localPosition = position;
    go->transform().localScale = size;
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->SetMaterial(std::move(material));
    return go;
}

// The corridor's fog and ambient light belong to the menu: the next scene starts from the defaults.
class BackdropLook : public Component {
public:
    void OnDestroy() override { RenderSettings::ResetToDefaults(); }
};

void Lamp(Scene& scene, GameObject* root, float z, float intensity) {
    GameObject* lamp = scene.CreateGameObject("CorridorLamp");
    lamp->transform().SetParent(&root->transform(), false);
    lamp->transform().localPosition = {0, kHeight - 0.55f, z};
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.67f, 0.36f);  // about 2700 K
    light->intensity = intensity;
    light->range = 7.0f;
    auto bulb = Surface("bulb", Color(1, 0.9f, 0.7f));
    bulb->SetColor("_EmissionColor", Color(1.0f, 0.78f, 0.5f));
    Block(scene, lamp, "bulb", PrimitiveShape::Sphere, {0, -0.03f, 0}, {0.14f, 0.14f, 0.14f}, bulb);
    Block(scene, root, "shade", PrimitiveShape::Cylinder, {0, kHeight - 0.42f, z}, {0.45f, 0.07f, 0.45f},
          Surface("shade", Color(0.22f, 0.18f, 0.13f)));
    Block(scene, root, "cord", PrimitiveShape::Cylinder, {0, kHeight - 0.2f, z}, {0.02f, 0.22f, 0.02f},
          Surface("cord", Color(0.1f, 0.1f, 0.1f)));
}
}  // namespace

Camera* MenuBackdrop::Build(Scene& scene) {
    GameObject* root = scene.CreateGameObject("MenuBackdrop");

    // The corridor runs along +z from behind the camera to the window.
    const float mid = kLength / 2 - 2;
    Block(scene, root, "floor", PrimitiveShape::Cube, {0, -0.1f, mid}, {kHalfWidth * 2, 0.2f, kLength},
          Dressed("tiles", {2, kLength / 1.4f}));
    Block(scene, root, "ceiling", PrimitiveShape::Cube, {0, kHeight + 0.1f, mid}, {kHalfWidth * 2, 0.2f, kLength},
          Surface("ceiling", Color(0.28f, 0.27f, 0.25f)));
    auto plaster = Dressed("plaster", {kLength / 2, 1.6f});
    auto wainscot = Surface("wainscot", Color(0.26f, 0.19f, 0.13f));
    for (float side : {-1.0f, 1.0f}) {
        Block(scene, root, "wall", PrimitiveShape::Cube, {side * (kHalfWidth + 0.1f), kHeight / 2, mid},
              {0.2f, kHeight, kLength}, plaster);
        Block(scene, root, "wainscot", PrimitiveShape::Cube, {side * (kHalfWidth - 0.01f), 0.5f, mid},
              {0.04f, 1.0f, kLength}, wainscot);
        // Classroom doors, dark wood in deep frames, staggered along both walls.
        for (float z = side < 0 ? 3.5f : 6.0f; z < kLength - 5; z += 7.0f) {
            Block(scene, root, "door", PrimitiveShape::Cube, {side * (kHalfWidth - 0.02f), 1.05f, z}, {0.06f, 2.1f, 1.0f},
                  Surface("door", Color(0.20f, 0.13f, 0.08f)));
            Block(scene, root, "frame", PrimitiveShape::Cube, {side * (kHalfWidth - 0.01f), 1.1f, z}, {0.05f, 2.25f, 1.2f},
                  Surface("frame", Color(0.12f, 0.09f, 0.06f)));
        }
    }
    // The far wall and its moonlit window: the night outside glows by itself.
    const float far = kLength - 2;
    Block(scene, root, "far wall", PrimitiveShape::Cube, {0, kHeight / 2, far}, {kHalfWidth * 2, kHeight, 0.2f}, plaster);
    auto pane = Surface("pane", Color(0.16f, 0.21f, 0.30f));
    pane->shader = "Unlit/Color";
    Block(scene, root, "window", PrimitiveShape::Cube, {0, 1.8f, far - 0.11f}, {1.1f, 1.5f, 0.02f}, pane);
    auto bar = Surface("window bar", Color(0.12f, 0.1f, 0.08f));
    Block(scene, root, "window bar", PrimitiveShape::Cube, {0, 1.8f, far - 0.13f}, {0.06f, 1.5f, 0.02f}, bar);
    Block(scene, root, "window bar", PrimitiveShape::Cube, {0, 1.9f, far - 0.13f}, {1.1f, 0.06f, 0.02f}, bar);

    Lamp(scene, root, 4.5f, 1.7f);
    Lamp(scene, root, 12.0f, 1.6f);

    GameObject* moon = scene.CreateGameObject("Moonlight");
    moon->transform().SetParent(&root->transform(), false);
    moon->transform().SetRotation(Quaternion::Euler(30, 200, 0));
    auto* moonlight = moon->AddComponent<Light>();
    moonlight->type = LightType::Directional;
    moonlight->color = Color(0.55f, 0.65f, 0.85f);
    moonlight->intensity = 0.25f;

    root->AddComponent<BackdropLook>();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0.025f, 0.03f, 0.045f);
    RenderSettings::fogStartDistance = 4.0f;
    RenderSettings::fogEndDistance = 18.0f;
    RenderSettings::ambientLight = Color(0.06f, 0.06f, 0.075f);

    GameObject* eye = scene.CreateGameObject("MenuCamera");
    eye->tag = "MainCamera";
    eye->transform().SetParent(&root->transform(), false);
    eye->transform().localPosition = {0.35f, 1.3f, 0.0f};
    eye->transform().localRotation = Quaternion::Euler(-4, -6, 0);
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 62;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 40;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = RenderSettings::fogColor;
    return camera;
}
