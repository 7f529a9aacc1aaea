#include "app/scenes/IntroScene.h"

#include <memory>
#include <string_view>

#include "level/LevelLook.h"
#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "screens/StartCinematicManager.h"

namespace {
std::shared_ptr<Material> Surface(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->color = c;
    return m;
}

std::shared_ptr<Material> Dressed(std::string_view surface, Vector2 repeat) {
    std::shared_ptr<Material> m = LevelLook::SurfaceMaterial(surface);
    m->mainTextureScale = repeat;
    return m;
}

std::shared_ptr<Material> Glow(const char* name, Color c) {
    auto m = Surface(name, c);
    m->shader = "Unlit/Color";
    return m;
}

GameObject* Empty(Scene& scene, GameObject* parent, const char* name, Vector3 position) {
    GameObject* go = scene.CreateGameObject(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->transform().localPosition = position;
    return go;
}

GameObject* Block(Scene& scene, GameObject* parent, const char* name, PrimitiveShape shape, Vector3 position,
                  Vector3 size, std::shared_ptr<Material> material) {
    GameObject* go = Empty(scene, parent, name, position);
    go->transform().localScale = size;
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->SetMaterial(std::move(material));
    return go;
}

// The night's fog and light belong to the intro: the school starts from the defaults.
class IntroLook : public Component {
public:
    void OnDestroy() override { RenderSettings::ResetToDefaults(); }
};

// The nun as her clips know her: a pivot per part, the shapes hanging from it.
GameObject* Nun(Scene& scene, GameObject* root, Vector3 at) {
    GameObject* nun = Empty(scene, root, "Nun", at);
    auto habit = Surface("habit", Color(0.06f, 0.06f, 0.07f));
    auto wimple = Surface("wimple", Color(0.86f, 0.84f, 0.78f));
    GameObject* hips = Empty(scene, nun, "Hips", {0, 0.95f, 0});
    Block(scene, hips, "pelvis", PrimitiveShape::Cube, {0, 0, 0}, {0.42f, 0.3f, 0.28f}, habit);
    GameObject* spine = Empty(scene, hips, "Spine", {0, 0.1f, 0});
    Block(scene, spine, "torso", PrimitiveShape::Cube, {0, 0.25f, 0}, {0.44f, 0.52f, 0.26f}, habit);
    GameObject* head = Empty(scene, spine, "Head", {0, 0.55f, 0});
    Block(scene, head, "wimple", PrimitiveShape::Sphere, {0, 0.12f, 0}, {0.3f, 0.34f, 0.3f}, wimple);
    Block(scene, head, "veil", PrimitiveShape::Sphere, {0, 0.16f, -0.04f}, {0.33f, 0.36f, 0.3f}, habit);
    Block(scene, head, "face", PrimitiveShape::Sphere, {0, 0.11f, 0.1f}, {0.2f, 0.24f, 0.12f},
          Surface("face", Color(0.78f, 0.74f, 0.68f)));
    auto socket = Surface("eye", Color(0.05f, 0.04f, 0.04f));
    for (float side : {-1.0f, 1.0f})
        Block(scene, head, "eye", PrimitiveShape::Sphere, {side * 0.045f, 0.14f, 0.16f}, {0.05f, 0.04f, 0.02f}, socket);
    for (auto [name, side] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}}) {
        GameObject* arm = Empty(scene, spine, name, {side * 0.22f, 0.45f, 0});
        Block(scene, arm, "sleeve", PrimitiveShape::Cube, {side * 0.04f, -0.3f, 0}, {0.12f, 0.62f, 0.13f}, habit);
        Block(scene, arm, "hand", PrimitiveShape::Sphere, {side * 0.04f, -0.64f, 0}, {0.09f, 0.1f, 0.09f},
              Surface("hand", Color(0.78f, 0.74f, 0.68f)));
    }
    for (auto [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
        GameObject* leg = Empty(scene, hips, name, {side * 0.1f, -0.05f, 0});
        Block(scene, leg, "skirt", PrimitiveShape::Cube, {0, -0.42f, 0}, {0.2f, 0.86f, 0.28f}, habit);
    }
    return nun;
}

GameObject* Taxi(Scene& scene, GameObject* root, Vector3 at) {
    GameObject* car = Empty(scene, root, "Taxi", at);
    car->transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto paint = Surface("taxi paint", Color(0.55f, 0.45f, 0.16f));
    Block(scene, car, "body", PrimitiveShape::Cube, {0, 0.55f, 0}, {1.7f, 0.6f, 4.2f}, paint);
    Block(scene, car, "cabin", PrimitiveShape::Cube, {0, 1.1f, -0.2f}, {1.5f, 0.55f, 2.2f},
          Surface("glass", Color(0.08f, 0.1f, 0.13f)));
    Block(scene, car, "sign", PrimitiveShape::Cube, {0, 1.45f, -0.2f}, {0.5f, 0.14f, 0.25f},
          Glow("taxi sign", Color(0.95f, 0.8f, 0.4f)));
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.35f, 1.35f}) {
            GameObject* wheel = Block(scene, car, "wheel", PrimitiveShape::Cylinder, {x, 0.32f, z}, {0.64f, 0.12f, 0.64f},
                                      Surface("tyre", Color(0.04f, 0.04f, 0.04f)));
            wheel->transform().localRotation = Quaternion::Euler(0, 0, 90);
        }
    for (float x : {-0.55f, 0.55f})
        Block(scene, car, "headlight", PrimitiveShape::Sphere, {x, 0.6f, 2.1f}, {0.22f, 0.16f, 0.05f},
              Glow("headlight", Color(1, 0.95f, 0.8f)));
    return car;
}

void BuildWorld(Scene& scene, GameObject* root, StartCinematicManager& intro) {
    Block(scene, root, "ground", PrimitiveShape::Cube, {0, -0.1f, 4}, {80, 0.2f, 80}, Dressed("grass", {20, 20}));
    Block(scene, root, "road", PrimitiveShape::Cube, {0, 0.01f, 7}, {80, 0.02f, 4.5f},
          Surface("road", Color(0.11f, 0.11f, 0.12f)));
    // The school: a long stone front with lit windows and its door.
    auto stone = Dressed("stone", {12, 3});
    Block(scene, root, "school", PrimitiveShape::Cube, {3, 4, 16}, {34, 8, 4}, stone);
    Block(scene, root, "roof", PrimitiveShape::Cube, {3, 8.3f, 16}, {35, 0.6f, 4.6f}, Surface("roof", Color(0.15f, 0.12f, 0.11f)));
    Block(scene, root, "tower", PrimitiveShape::Cube, {-4, 7, 15.5f}, {4, 14, 4}, stone);
    auto lit = Glow("lit window", Color(0.55f, 0.38f, 0.18f));
    auto dark = Glow("dark window", Color(0.07f, 0.09f, 0.13f));
    for (int i = 0; i < 9; ++i)
        for (int floor = 0; floor < 2; ++floor) {
            float x = -11 + static_cast<float>(i) * 3.4f;
            bool on = (i * 3 + floor) % 5 == 1;
            Block(scene, root, "window", PrimitiveShape::Cube, {x, 2.4f + static_cast<float>(floor) * 3.2f, 13.95f},
                  {1.1f, 1.6f, 0.05f}, on ? lit : dark);
        }
    GameObject* door = Block(scene, root, "SchoolDoor", PrimitiveShape::Cube, {5, 1.3f, 13.9f}, {1.8f, 2.6f, 0.1f},
                             Surface("door", Color(0.2f, 0.13f, 0.08f)));
    intro.door = door;
    GameObject* lamp = Empty(scene, root, "DoorLamp", {5, 3.2f, 13.2f});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.67f, 0.36f);
    light->intensity = 2.2f;
    light->range = 9;
    Block(scene, lamp, "bulb", PrimitiveShape::Sphere, {}, {0.18f, 0.18f, 0.18f}, Glow("bulb", Color(1, 0.85f, 0.6f)));

    // The garage by the road, its door raised by its clip.
    GameObject* garage = Empty(scene, root, "Garage", {10, 0, 2.5f});
    garage->transform().localRotation = Quaternion::Euler(0, -90, 0);
    auto brick = Dressed("brick", {3, 2});
    Block(scene, garage, "shed", PrimitiveShape::Cube, {0, 1.6f, -2.6f}, {4.4f, 3.2f, 5}, brick);
    GameObject* garageDoor = Empty(scene, garage, "GarageDoor", {0, 0, 0});
    GameObject* panel = Empty(scene, garageDoor, "Door", {0, 0, 0});
    Block(scene, panel, "panel", PrimitiveShape::Cube, {0, 1.2f, -0.05f}, {3.2f, 2.4f, 0.08f},
          Surface("garage door", Color(0.3f, 0.32f, 0.3f)));
    auto* doorAnim = garageDoor->AddComponent<Animation>();
    doorAnim->AddClips("garage_door");
    doorAnim->playAutomatically = false;
    intro.garageDoor = doorAnim;

    // The nun waits out of sight inside the garage; her marks are where the clip's events put her.
    GameObject* nun = Nun(scene, root, {11.5f, 0, 2.5f});
    nun->transform().localRotation = Quaternion::Euler(0, -90, 0);
    auto* nunAnim = nun->AddComponent<Animation>();
    nunAnim->AddClips("nun");
    nunAnim->clip = "idle1";
    intro.nun = nun;
    intro.nunAnim = nunAnim;
    GameObject* pos1 = Empty(scene, root, "NunMark1", {6.2f, 0, 5.6f});
    pos1->transform().localRotation = Quaternion::Euler(0, 225, 0);
    GameObject* pos2 = Empty(scene, root, "NunMark2", {1.7f, 0, -0.9f});
    pos2->transform().localRotation = Quaternion::Euler(0, 297, 0);
    intro.pos1 = pos1;
    intro.pos2 = pos2;

    GameObject* blood = Empty(scene, root, "bloodDecals", {0, 0.02f, 0});
    auto red = Surface("blood", Color(0.32f, 0.02f, 0.02f));
    const Vector3 spots[] = {{0.9f, 0, -1.4f}, {1.4f, 0, -1.0f}, {0.5f, 0, -2.0f}, {1.9f, 0, -1.7f}};
    for (const Vector3& s : spots) Block(scene, blood, "stain", PrimitiveShape::Cylinder, s, {0.5f, 0.01f, 0.38f}, red);
    blood->SetActive(false);
    intro.bloodDecals = blood;

    intro.car = Taxi(scene, root, {-1.0f, 0, 7});

    GameObject* moon = Empty(scene, root, "Moonlight", {});
    moon->transform().SetRotation(Quaternion::Euler(35, 160, 0));
    auto* moonlight = moon->AddComponent<Light>();
    moonlight->type = LightType::Directional;
    moonlight->color = Color(0.55f, 0.65f, 0.85f);
    moonlight->intensity = 0.35f;

    root->AddComponent<IntroLook>();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0.03f, 0.035f, 0.05f);
    RenderSettings::ambientLight = Color(0.07f, 0.075f, 0.09f);

    // The camera at a child's height turns with the clip.
    GameObject* rig = Empty(scene, root, "IntroCamera", {0, 1.2f, 0});
    auto* anim = rig->AddComponent<Animation>();
    anim->AddClips("intro");
    anim->clip = StartCinematicManager::kClip;
    intro.anim = anim;
    GameObject* eye = Empty(scene, rig, "Eye", {});
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 60;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = RenderSettings::fogColor;
    intro.cam = eye;
}

void BuildOverlay(Scene& scene, StartCinematicManager& intro) {
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = scene.CreateGameObject("IntroCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    Ref<StartCinematicManager> owner = &intro;
    Button* skip = MenuWidgets::MakeButton(scene, root, "jumpButton", "intro_skip", {1, 0}, {1, 0}, {-40, 36}, {200, 60},
                                           {Color(0.22f, 0.21f, 0.21f, 0.8f), MenuWidgets::kButtonText, MenuIcons::kForward},
                                           MenuWidgets::Call(owner, &StartCinematicManager::JumpIntro));
    intro.jumpButton = skip->gameObject();
    Image* fade = UiBuild::Fill(UiBuild::Stretch(scene, root, "fadeImage"), Color(0, 0, 0, 0));
    fade->gameObject()->SetActive(false);
    intro.fadeImage = fade;
}
}  // namespace

StartCinematicManager* IntroScene::Build(Scene& scene) {
    MenuIcons::Register();
    GameObject* root = scene.CreateGameObject("Intro");
    root->SetActive(false);
    auto* intro = root->AddComponent<StartCinematicManager>();
    BuildWorld(scene, root, *intro);
    BuildOverlay(scene, *intro);
    root->SetActive(true);
    return intro;
}
