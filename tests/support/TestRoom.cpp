/*
 * Assembles a furnished, lit room in the given scene and returns pointers to its root, lights and
 * camera. Two textures are computed in memory and registered by name, then the level builder makes
 * the shell from block descriptions, and its surfaces get materials according to their layer.
 * Furniture, window, lights and camera are added as children of the same root. Fog and ambient
 * light go into the static RenderSettings, so they are not tied to the returned room. The noise
 * depends on nothing but its arguments, so the textures come out the same each time.
 */
#include "support/TestRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestLevelConventions.h"

namespace {
// A small repeatable hash noise, 0..1.
float Noise(int x, int y, int seed) {
    // The casts to unsigned come first so that the products wrap around; overflow in signed int
    // would be undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits divided by 65535 give a range that includes both 0 and 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Adding 0.5 rounds to the nearest value instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
// The clamp keeps the cast within 0 to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Put(std::vector<uint8_t>& px, int size, int x, int y, float r, float g, float b) {
    // Rows follow one another with four bytes per pixel: x = 3, y = 2 in a 64 wide image starts at
    // (2 * 64 + 3) * 4 = 524.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
    px[i] = Byte(r);
    px[i + 1] = Byte(g);
    px[i + 2] = Byte(b);
    px[i + 3] = 255;
}

// Umber floor boards, 16 pixels wide, with dark joints and a grain along them.
void MakePlanks() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        int board = y / 16;
        for (int x = 0; x < n; ++x) {
            // The first noise gives each board its own tone; the second holds for 6 pixels along x
            // but changes with each row, which draws the grain. Shade runs from 0.79 to 1.21
            // before joints darken it.
            float shade = 0.85f + 0.3f * Noise(board, 0, 7) + 0.12f * Noise(x / 6, y, 3) - 0.06f;
            // Each board's end joint is shifted by 23 pixels so that the joints don't line up:
            // boards 0 to 3 have theirs at x = 0, 41, 18 and 59.
            bool joint = y % 16 == 0 || (x + board * 23) % 64 == 0;
            if (joint) shade *= 0.45f;
            Put(px, n, x, y, 0.42f * shade, 0.29f * shade, 0.18f * shade);
        }
    }
    // The materials in Build look the texture up by this name, so both places must change
    // together.
    TextureLibrary::Register("test_planks", n, n, std::move(px));
}

// Worn plaster, pale ochre with blotches.
void MakePlaster() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Patches of 8 pixels and finer ones of 3 are mixed equally, giving a shade between
            // 0.9 and 1.02.
            float blotch = 0.5f * Noise(x / 8, y / 8, 11) + 0.5f * Noise(x / 3, y / 3, 5);
            float shade = 0.9f + 0.12f * blotch;
            Put(px, n, x, y, 0.62f * shade, 0.58f * shade, 0.49f * shade);
        }
    TextureLibrary::Register("test_plaster", n, n, std::move(px));
}

// The material is shared, so one can serve several props; changing it later changes each prop that
// uses it.
std::shared_ptr<Material> Colour(const char* name, Color c, const char* texture = "") {
    auto m = std::make_shared<Material>(name);
    m->color = c;
    m->mainTexture = texture;
    return m;
}

// Position, scale and yaw are relative to the parent. The object is returned for callers that need
// more than a yaw.
GameObject* Prop(Scene& scene, GameObject* parent, const char* name, PrimitiveShape shape, Vector3 position,
                 Vector3 scale, std::shared_ptr<Material> material, float yaw = 0.0f) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetParent(&parent->transform(), false);
    go->transform().localPosition = position;
    go->transform().localScale = scale;
    go->transform().localRotation = Quaternion::Euler(0, yaw, 0);
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->SetMaterial(std::move(material));
    return go;
}
}  // namespace

TestRoom TestRoom::Build(Scene& scene) {
    MakePlanks();
    MakePlaster();
    TestRoom room;

    // x from -3 to 3, z from 0 to 8; the window in the left wall, the door gap behind the camera.
    LevelDescription level;
    level.name = "test room";
    level.AddFloor({0, 0, 4}, {6, 0.2f, 8});
    level.AddCeiling({0, 3, 4}, {6, 0.2f, 8});
    level.AddWall({0, 0, 8}, {6, 3, 0.2f});
    level.AddWall({0, 0, 0}, {6, 3, 0.2f});
    // The side walls are described as 8 long in x and turned by 90 degrees to run along z.
    level.AddWall({3, 0, 4}, {8, 3, 0.2f}, 90);
    level.AddWall({-3, 0, 4}, {8, 3, 0.2f}, 90);
    LevelBuilder::Result built = LevelBuilder::Build(level, testlevels::Conventions(), scene);
    // If the builder gives no root, an empty object takes its place, so the props and lights below
    // still have a parent.
    room.root = built.root ? built.root->gameObject() : scene.CreateGameObject("test room");
    if (built.root) {
        for (GameObject* go : built.root->staticObjects()) {
            auto* r = go->GetComponent<MeshRenderer>();
            if (!r) continue;
            // The layer tells what a block is, since the conventions assign it by block kind.
            // Whatever is neither floor nor wall gets the ceiling's colour.
            if (go->layer == testlevels::kFloorLayer) r->SetMaterial(Colour("planks", Color::white(), "test_planks"));
            else if (go->layer == testlevels::kWallLayer) r->SetMaterial(Colour("plaster", Color::white(), "test_plaster"));
            else r->SetMaterial(Colour("ceiling", Color(0.30f, 0.29f, 0.27f)));
        }
    }

    // Furniture: desks in two rows, a faded green cupboard, an ochre crate, a red key on a desk.
    auto wood = Colour("desk", Color(0.45f, 0.33f, 0.22f));
    auto legs = Colour("legs", Color(0.22f, 0.2f, 0.19f));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            // Desk centres lie at x = -1.4 and 1.4, z = 3.2 and 5.4. The key further down is
            // placed on the right desk of the second row, so moving the desks means moving it too.
            float x = col == 0 ? -1.4f : 1.4f, z = 3.2f + static_cast<float>(row) * 2.2f;
            // The top spans heights 0.69 to 0.75 and the legs reach 0.70, so they overlap by a
            // centimetre and leave no gap.
            Prop(scene, room.root, "desk", PrimitiveShape::Cube, {x, 0.72f, z}, {1.2f, 0.06f, 0.7f}, wood);
            for (float dx : {-0.55f, 0.55f})
                for (float dz : {-0.3f, 0.3f})
                    Prop(scene, room.root, "leg", PrimitiveShape::Cube, {x + dx, 0.35f, z + dz}, {0.05f, 0.7f, 0.05f}, legs);
        }
    Prop(scene, room.root, "cupboard", PrimitiveShape::Cube, {2.45f, 1.0f, 7.3f}, {0.9f, 2.0f, 0.6f},
         Colour("cupboard", Color(0.30f, 0.36f, 0.27f)));
    Prop(scene, room.root, "crate", PrimitiveShape::Cube, {-2.2f, 0.3f, 6.9f}, {0.6f, 0.6f, 0.6f},
         Colour("crate", Color(0.55f, 0.42f, 0.20f)), 20);
    Prop(scene, room.root, "bucket", PrimitiveShape::Cylinder, {-1.0f, 0.2f, 7.2f}, {0.35f, 0.2f, 0.35f},
         Colour("tin", Color(0.42f, 0.43f, 0.44f)));
    Prop(scene, room.root, "ball", PrimitiveShape::Sphere, {0.6f, 0.15f, 6.0f}, {0.3f, 0.3f, 0.3f},
         Colour("ball", Color(0.5f, 0.45f, 0.35f)));
    // Prop takes a yaw only, so the full rotation is set afterwards; the 90 degrees about z lay
    // the capsule on its side.
    Prop(scene, room.root, "key", PrimitiveShape::Capsule, {1.3f, 0.78f, 5.4f}, {0.05f, 0.06f, 0.05f},
         Colour("key", Color(0.75f, 0.08f, 0.06f)), 0)->transform().localRotation = Quaternion::Euler(0, 30, 90);

    // The window: a pane glowing with moonlight in the left wall.
    // The night sky behind the glass: its own glow, whatever lamps shine in the room.
    auto pane = Colour("pane", Color(0.12f, 0.16f, 0.22f));
    pane->shader = "Unlit/Color";
    Prop(scene, room.root, "window", PrimitiveShape::Cube, {-2.88f, 1.7f, 4.5f}, {0.02f, 1.2f, 1.6f}, pane);
    auto frame = Colour("frame", Color(0.2f, 0.16f, 0.12f));
    // The bars reach x = -2.845 while the pane ends at -2.87, so they stand out in front of the
    // glass instead of sharing its surface.
    Prop(scene, room.root, "window bar", PrimitiveShape::Cube, {-2.86f, 1.7f, 4.5f}, {0.03f, 1.2f, 0.06f}, frame);
    Prop(scene, room.root, "window bar", PrimitiveShape::Cube, {-2.86f, 1.7f, 4.5f}, {0.03f, 0.06f, 1.6f}, frame);

    GameObject* moon = scene.CreateGameObject("moonlight");
    moon->transform().SetParent(&room.root->transform(), false);
    // Pitched 35 degrees down and turned 70 degrees towards +x, the light travels from the
    // window's side into the room.
    moon->transform().SetRotation(Quaternion::Euler(35, 70, 0));
    room.moonlight = moon->AddComponent<Light>();
    room.moonlight->type = LightType::Directional;
    room.moonlight->color = Color(0.55f, 0.65f, 0.85f);
    room.moonlight->intensity = 0.35f;

    // The lamp: a shade with a glowing bulb hanging from the ceiling, and its light.
    GameObject* lamp = scene.CreateGameObject("lamp");
    lamp->transform().SetParent(&room.root->transform(), false);
    lamp->transform().localPosition = {kLampX, 2.45f, kLampZ};
    room.lamp = lamp->AddComponent<Light>();
    room.lamp->type = LightType::Point;
    room.lamp->color = Color(1.0f, 0.67f, 0.36f);  // about 2700 K
    room.lamp->intensity = 2.4f;
    room.lamp->range = 6.5f;
    auto bulb = Colour("bulb", Color(1, 0.9f, 0.7f));
    bulb->SetColor("_EmissionColor", Color(1.0f, 0.78f, 0.5f));
    // The bulb hangs on the light's own object: switching the lamp off puts it out too.
    Prop(scene, lamp, "bulb", PrimitiveShape::Sphere, {0, -0.03f, 0}, {0.12f, 0.12f, 0.12f}, bulb);
    // Shade and cord are children of the room, not of the lamp, so they stay visible when the
    // lamp's object is switched off.
    Prop(scene, room.root, "shade", PrimitiveShape::Cylinder, {kLampX, 2.58f, kLampZ}, {0.4f, 0.06f, 0.4f},
         Colour("shade", Color(0.25f, 0.2f, 0.14f)));
    Prop(scene, room.root, "cord", PrimitiveShape::Cylinder, {kLampX, 2.8f, kLampZ}, {0.02f, 0.2f, 0.02f}, legs);

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0.03f, 0.035f, 0.05f);
    // Linear fog is half strength midway, at 11 m. The far wall, about 7.4 m from the camera, gets
    // roughly a quarter.
    RenderSettings::fogStartDistance = 4.0f;
    RenderSettings::fogEndDistance = 18.0f;
    RenderSettings::ambientLight = Color(0.06f, 0.065f, 0.08f);

    GameObject* eye = scene.CreateGameObject("camera");
    eye->tag = "MainCamera";
    eye->transform().SetParent(&room.root->transform(), false);
    eye->transform().localPosition = {0.4f, 1.35f, 0.5f};
    eye->transform().localRotation = Quaternion::Euler(8, 0, 0);
    room.camera = eye->AddComponent<Camera>();
    room.camera->fieldOfView = 65;
    room.camera->nearClipPlane = 0.05f;
    room.camera->farClipPlane = 40;
    room.camera->clearFlags = CameraClearFlags::SolidColor;
    // Copied from the fog colour, so it must come after that is set; empty background then matches
    // fully fogged surfaces.
    room.camera->backgroundColor = RenderSettings::fogColor;
    return room;
}
