/*
 * Builds the whole intro scene in code and wires it to its StartCinematicManager. Build makes a
 * root that is switched off, adds the manager to it, and passes both to BuildWorld for the street,
 * school, garage, taxi, nun and camera. BuildOverlay then adds the skip button and the fade on a
 * canvas of their own. Along the way each object the cinematic works with is stored in a field of
 * the manager, so those fields are the link between the scenery and the code that plays it. The
 * root is switched on last.
 */
#include "app/scenes/IntroScene.h"

#include <memory>
#include <string_view>

#include "app/scenes/SceneLookReset.h"
#include "app/scenes/SceneShapes.h"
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
using S = SceneShapes;

// The nun as her clips know her: a pivot per part, the shapes hanging from it.
GameObject* Nun(Scene& scene, GameObject* root, Vector3 at) {
    // Each pivot is placed relative to its parent, so heights add up: Hips at 0.95, Spine at 1.05,
    // Head at 1.60. The shapes are leaves that carry the size as their scale; the pivots stay
    // unscaled, so turning one swings all below it without distortion. The returned object stands
    // at ground level, between the feet.
    GameObject* nun = S::Empty(scene, root, "Nun", at);
    auto habit = S::Surface("habit", Color(0.06f, 0.06f, 0.07f));
    auto wimple = S::Surface("wimple", Color(0.86f, 0.84f, 0.78f));
    GameObject* hips = S::Empty(scene, nun, "Hips", {0, 0.95f, 0});
    S::Block(scene, hips, "pelvis", PrimitiveShape::Cube, {0, 0, 0}, {0.42f, 0.3f, 0.28f}, habit);
    GameObject* spine = S::Empty(scene, hips, "Spine", {0, 0.1f, 0});
    S::Block(scene, spine, "torso", PrimitiveShape::Cube, {0, 0.25f, 0}, {0.44f, 0.52f, 0.26f}, habit);
    GameObject* head = S::Empty(scene, spine, "Head", {0, 0.55f, 0});
    S::Block(scene, head, "wimple", PrimitiveShape::Sphere, {0, 0.12f, 0}, {0.3f, 0.34f, 0.3f}, wimple);
    S::Block(scene, head, "veil", PrimitiveShape::Sphere, {0, 0.16f, -0.04f}, {0.33f, 0.36f, 0.3f}, habit);
    S::Block(scene, head, "face", PrimitiveShape::Sphere, {0, 0.11f, 0.1f}, {0.2f, 0.24f, 0.12f},
          S::Surface("face", Color(0.78f, 0.74f, 0.68f)));
    // The eyes sit at z 0.16, level with the front of the face (0.1 plus half of 0.12), so their
    // front half stands clear of it.
    auto socket = S::Surface("eye", Color(0.05f, 0.04f, 0.04f));
    for (float side : {-1.0f, 1.0f})
        S::Block(scene, head, "eye", PrimitiveShape::Sphere, {side * 0.045f, 0.14f, 0.16f}, {0.05f, 0.04f, 0.02f}, socket);
    // One loop makes both arms, with `side` mirroring x. The pivot is at the shoulder and the
    // sleeve hangs below it, from about 0.01 to -0.61, so a turn of the pivot swings the arm from
    // its top end.
    for (auto [name, side] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}}) {
        GameObject* arm = S::Empty(scene, spine, name, {side * 0.22f, 0.45f, 0});
        S::Block(scene, arm, "sleeve", PrimitiveShape::Cube, {side * 0.04f, -0.3f, 0}, {0.12f, 0.62f, 0.13f}, habit);
        S::Block(scene, arm, "hand", PrimitiveShape::Sphere, {side * 0.04f, -0.64f, 0}, {0.09f, 0.1f, 0.09f},
              S::Surface("hand", Color(0.78f, 0.74f, 0.68f)));
    }
    // The legs hang from the hips, not the spine, so bending the spine leaves them standing. The
    // pivot is at 0.90 and the skirt reaches 0.85 below it, which ends 5 cm above the ground.
    for (auto [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
        GameObject* leg = S::Empty(scene, hips, name, {side * 0.1f, -0.05f, 0});
        S::Block(scene, leg, "skirt", PrimitiveShape::Cube, {0, -0.42f, 0}, {0.2f, 0.86f, 0.28f}, habit);
    }
    return nun;
}

// The car is modelled along its own z axis with the headlights at the +z end; the turn of 90
// degrees then points it along +x, the direction in which the road runs.
GameObject* Taxi(Scene& scene, GameObject* root, Vector3 at) {
    GameObject* car = S::Empty(scene, root, "Taxi", at);
    car->transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto paint = S::Surface("taxi paint", Color(0.55f, 0.45f, 0.16f));
    S::Block(scene, car, "body", PrimitiveShape::Cube, {0, 0.55f, 0}, {1.7f, 0.6f, 4.2f}, paint);
    S::Block(scene, car, "cabin", PrimitiveShape::Cube, {0, 1.1f, -0.2f}, {1.5f, 0.55f, 2.2f},
          S::Surface("glass", Color(0.08f, 0.1f, 0.13f)));
    S::Block(scene, car, "sign", PrimitiveShape::Cube, {0, 1.45f, -0.2f}, {0.5f, 0.14f, 0.25f},
          S::Glow("taxi sign", Color(0.95f, 0.8f, 0.4f)));
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.35f, 1.35f}) {
            // A cylinder stands upright along y, so it is laid on its side to put the axle along
            // x. Its centre is at 0.32, half of the 0.64 diameter, so the tyre just reaches the
            // car's zero height.
            GameObject* wheel = S::Block(scene, car, "wheel", PrimitiveShape::Cylinder, {x, 0.32f, z}, {0.64f, 0.12f, 0.64f},
                                      S::Surface("tyre", Color(0.04f, 0.04f, 0.04f)));
            wheel->transform().localRotation = Quaternion::Euler(0, 0, 90);
        }
    for (float x : {-0.55f, 0.55f})
        S::Block(scene, car, "headlight", PrimitiveShape::Sphere, {x, 0.6f, 2.1f}, {0.22f, 0.16f, 0.05f},
              S::Glow("headlight", Color(1, 0.95f, 0.8f)));
    return car;
}

void BuildWorld(Scene& scene, GameObject* root, StartCinematicManager& intro) {
    // The ground's top is at y 0 (-0.1 plus half of 0.2), the level all other heights count from.
    // The road's top is 2 cm higher, so the two surfaces do not flicker through each other.
    S::Block(scene, root, "ground", PrimitiveShape::Cube, {0, -0.1f, 4}, {80, 0.2f, 80}, S::Dressed("grass", {20, 20}));
    S::Block(scene, root, "road", PrimitiveShape::Cube, {0, 0.01f, 7}, {80, 0.02f, 4.5f},
          S::Surface("road", Color(0.11f, 0.11f, 0.12f)));
    // The school: a long stone front with lit windows and its door.
    auto stone = S::Dressed("stone", {12, 3});
    // The front face is at z 14 (16 minus half of 4). The windows at 13.95 and the door at 13.9
    // are placed just before it; moving the school means moving them too.
    S::Block(scene, root, "school", PrimitiveShape::Cube, {3, 4, 16}, {34, 8, 4}, stone);
    S::Block(scene, root, "roof", PrimitiveShape::Cube, {3, 8.3f, 16}, {35, 0.6f, 4.6f}, S::Surface("roof", Color(0.15f, 0.12f, 0.11f)));
    S::Block(scene, root, "tower", PrimitiveShape::Cube, {-4, 7, 15.5f}, {4, 14, 4}, stone);
    auto lit = S::Glow("lit window", Color(0.55f, 0.38f, 0.18f));
    auto dark = S::Glow("dark window", Color(0.07f, 0.09f, 0.13f));
    for (int i = 0; i < 9; ++i)
        for (int floor = 0; floor < 2; ++floor) {
            float x = -11 + static_cast<float>(i) * 3.4f;
            // A fixed pattern rather than a random one, so the front looks the same on each run.
            // It lights windows 2 and 7 of the lower row (2 * 3 = 6, 6 % 5 = 1) and 0 and 5 of the
            // upper: 4 of 18.
            bool on = (i * 3 + floor) % 5 == 1;
            S::Block(scene, root, "window", PrimitiveShape::Cube, {x, 2.4f + static_cast<float>(floor) * 3.2f, 13.95f},
                  {1.1f, 1.6f, 0.05f}, on ? lit : dark);
        }
    GameObject* door = S::Block(scene, root, "SchoolDoor", PrimitiveShape::Cube, {5, 1.3f, 13.9f}, {1.8f, 2.6f, 0.1f},
                             S::Surface("door", Color(0.2f, 0.13f, 0.08f)));
    intro.door = door;
    // The light hangs 0.7 m in front of the door, so that it falls on the door's face. The bulb is
    // a child at the same point and moves with it.
    GameObject* lamp = S::Empty(scene, root, "DoorLamp", {5, 3.2f, 13.2f});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.67f, 0.36f);
    light->intensity = 2.2f;
    light->range = 9;
    S::Block(scene, lamp, "bulb", PrimitiveShape::Sphere, {}, {0.18f, 0.18f, 0.18f}, S::Glow("bulb", Color(1, 0.85f, 0.6f)));

    // The garage by the road, its door raised by its clip.
    GameObject* garage = S::Empty(scene, root, "Garage", {10, 0, 2.5f});
    // After this turn the garage's own +z looks along -x. The shed, centred 2.6 m behind the door,
    // therefore covers x 10.1 to 15.1 in the scene.
    garage->transform().localRotation = Quaternion::Euler(0, -90, 0);
    auto brick = S::Dressed("brick", {3, 2});
    S::Block(scene, garage, "shed", PrimitiveShape::Cube, {0, 1.6f, -2.6f}, {4.4f, 3.2f, 5}, brick);
    GameObject* garageDoor = S::Empty(scene, garage, "GarageDoor", {0, 0, 0});
    GameObject* panel = S::Empty(scene, garageDoor, "Door", {0, 0, 0});
    S::Block(scene, panel, "panel", PrimitiveShape::Cube, {0, 1.2f, -0.05f}, {3.2f, 2.4f, 0.08f},
          S::Surface("garage door", Color(0.3f, 0.32f, 0.3f)));
    auto* doorAnim = garageDoor->AddComponent<Animation>();
    doorAnim->AddClips("garage_door");
    // Without this the door could rise as soon as the scene starts; it stays shut until the clip
    // is played through intro.garageDoor.
    doorAnim->playAutomatically = false;
    intro.garageDoor = doorAnim;

    // The nun waits out of sight inside the garage; her marks are where the clip's events put her.
    GameObject* nun = Nun(scene, root, {11.5f, 0, 2.5f});
    // She faces -x, out through the garage door, and at x 11.5 stands 1.4 m behind the shed's
    // front.
    nun->transform().localRotation = Quaternion::Euler(0, -90, 0);
    auto* nunAnim = nun->AddComponent<Animation>();
    nunAnim->AddClips("nun");
    nunAnim->clip = "idle1";
    intro.nun = nun;
    intro.nunAnim = nunAnim;
    // A mark gives both a place and a heading. Each heading looks back at the camera at x 0, z 0:
    // from (6.2, 5.6) that is about 225 degrees, from (1.7, -0.9) about 297. A mark that is moved
    // needs its angle worked out again.
    GameObject* pos1 = S::Empty(scene, root, "NunMark1", {6.2f, 0, 5.6f});
    pos1->transform().localRotation = Quaternion::Euler(0, 225, 0);
    GameObject* pos2 = S::Empty(scene, root, "NunMark2", {1.7f, 0, -0.9f});
    pos2->transform().localRotation = Quaternion::Euler(0, 297, 0);
    intro.pos1 = pos1;
    intro.pos2 = pos2;

    // The stains share one parent, so a single SetActive shows or hides them together; they start
    // hidden.
    GameObject* blood = S::Empty(scene, root, "bloodDecals", {0, 0.02f, 0});
    auto red = S::Surface("blood", Color(0.32f, 0.02f, 0.02f));
    const Vector3 spots[] = {{0.9f, 0, -1.4f}, {1.4f, 0, -1.0f}, {0.5f, 0, -2.0f}, {1.9f, 0, -1.7f}};
    for (const Vector3& s : spots) S::Block(scene, blood, "stain", PrimitiveShape::Cylinder, s, {0.5f, 0.01f, 0.38f}, red);
    blood->SetActive(false);
    intro.bloodDecals = blood;

    intro.car = Taxi(scene, root, {-1.0f, 0, 7});

    S::Moonlight(scene, root, {35, 160, 0}, 0.35f);
    // The night's fog and light are the intro's.
    S::NightLook(root, Color(0.03f, 0.035f, 0.05f), Color(0.07f, 0.075f, 0.09f));

    // The camera at a child's height turns with the clip.
    GameObject* rig = S::Empty(scene, root, "IntroCamera", {0, 1.2f, 0});
    // The clip drives the rig, while the camera sits on a child at the rig's origin and is carried
    // along.
    auto* anim = rig->AddComponent<Animation>();
    anim->AddClips("intro");
    anim->clip = StartCinematicManager::kClip;
    intro.anim = anim;
    GameObject* eye = S::Empty(scene, rig, "Eye", {});
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 60;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Reads the colour that NightLook has just set, so this must stay after that call, or the sky
    // would not match the fog.
    camera->backgroundColor = RenderSettings::fogColor;
    intro.cam = eye;
}

void BuildOverlay(Scene& scene, StartCinematicManager& intro) {
    GameObject* root = MenuWidgets::ScreenRoot(scene, "IntroCanvas");
    Ref<StartCinematicManager> owner = &intro;
    Button* skip = MenuWidgets::MakeButton(scene, root, "jumpButton", "intro_skip", {1, 0}, {1, 0}, {-40, 36}, {200, 60},
                                           {Color(0.22f, 0.21f, 0.21f, 0.8f), MenuWidgets::kButtonText, MenuIcons::kForward},
                                           MenuWidgets::Call(owner, &StartCinematicManager::JumpIntro));
    intro.jumpButton = skip->gameObject();
    // The fade starts both transparent and switched off, so showing it takes activating its object
    // as well as raising its alpha.
    Image* fade = UiBuild::Fill(UiBuild::Stretch(scene, root, "fadeImage"), Color(0, 0, 0, 0));
    fade->gameObject()->SetActive(false);
    intro.fadeImage = fade;
    root->SetActive(true);
}
}  // namespace

StartCinematicManager* IntroScene::Build(Scene& scene) {
    GameObject* root = scene.CreateGameObject("Intro");
    // Off while the scene is put together, so the manager and the animations do not start running
    // with half of the references still null.
    root->SetActive(false);
    auto* intro = root->AddComponent<StartCinematicManager>();
    BuildWorld(scene, root, *intro);
    BuildOverlay(scene, *intro);
    root->SetActive(true);
    return intro;
}
