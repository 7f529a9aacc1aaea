/*
 * Builds the corridor as plain blocks under one root and returns the camera that looks down it.
 * The measures all derive from the three constants below and the camera's place at z 0, so walls,
 * doors and window keep their fit when a constant changes. The lamps and the night look come
 * before the camera, which takes its background from the fog colour set by then.
 */
#include "app/scenes/MenuBackdrop.h"

#include <memory>
#include <string_view>

#include "app/scenes/SceneLookReset.h"
#include "app/scenes/SceneShapes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {
using S = SceneShapes;
constexpr float kLength = 26;     // metres of corridor, from the camera's back to the far window
constexpr float kHalfWidth = 1.4f;  // metres from the middle to a wall
constexpr float kHeight = 3.2f;


// Heights are measured down from the ceiling: light at 2.65, shade at 2.78, cord at 3.0. Only the
// bulb hangs from the lamp object; shade and cord hang from the root and take the same z.
void Lamp(Scene& scene, GameObject* root, float z, float intensity) {
    GameObject* lamp = scene.CreateGameObject("CorridorLamp");
    lamp->transform().SetParent(&root->transform(), false);
    lamp->transform().localPosition = {0, kHeight - 0.55f, z};
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.67f, 0.36f);  // about 2700 K
    light->intensity = intensity;
    light->range = 7.0f;
    auto bulb = S::Surface("bulb", Color(1, 0.9f, 0.7f));
    // The light sits inside the bulb, 3 cm above its centre, and so cannot light the bulb's
    // outside; the emission makes it look lit.
    bulb->SetColor("_EmissionColor", Color(1.0f, 0.78f, 0.5f));
    S::Block(scene, lamp, "bulb", PrimitiveShape::Sphere, {0, -0.03f, 0}, {0.14f, 0.14f, 0.14f}, bulb);
    S::Block(scene, root, "shade", PrimitiveShape::Cylinder, {0, kHeight - 0.42f, z}, {0.45f, 0.07f, 0.45f},
          S::Surface("shade", Color(0.22f, 0.18f, 0.13f)));
    S::Block(scene, root, "cord", PrimitiveShape::Cylinder, {0, kHeight - 0.2f, z}, {0.02f, 0.22f, 0.02f},
          S::Surface("cord", Color(0.1f, 0.1f, 0.1f)));
}
}  // namespace

Camera* MenuBackdrop::Build(Scene& scene) {
    GameObject* root = scene.CreateGameObject("MenuBackdrop");

    // The corridor runs along +z from behind the camera to the window.
    const float mid = kLength / 2 - 2;
    // With the centre at z 11 (26 / 2 - 2) the floor runs from z -2, behind the camera, to 24. Its
    // top is at y 0.
    S::Block(scene, root, "floor", PrimitiveShape::Cube, {0, -0.1f, mid}, {kHalfWidth * 2, 0.2f, kLength},
          S::Dressed("tiles", {2, kLength / 1.4f}));
    S::Block(scene, root, "ceiling", PrimitiveShape::Cube, {0, kHeight + 0.1f, mid}, {kHalfWidth * 2, 0.2f, kLength},
          S::Surface("ceiling", Color(0.28f, 0.27f, 0.25f)));
    auto plaster = S::Dressed("plaster", {kLength / 2, 1.6f});
    auto wainscot = S::Surface("wainscot", Color(0.26f, 0.19f, 0.13f));
    for (float side : {-1.0f, 1.0f}) {
        S::Block(scene, root, "wall", PrimitiveShape::Cube, {side * (kHalfWidth + 0.1f), kHeight / 2, mid},
              {0.2f, kHeight, kLength}, plaster);
        // The layers on a wall end at slightly different depths, so none share a plane and
        // flicker: wall at 1.40 from the middle, wainscot 1.37, door frame 1.365, door 1.35.
        S::Block(scene, root, "wainscot", PrimitiveShape::Cube, {side * (kHalfWidth - 0.01f), 0.5f, mid},
              {0.04f, 1.0f, kLength}, wainscot);
        // Classroom doors, dark wood in deep frames, staggered along both walls.
        for (float z = side < 0 ? 3.5f : 6.0f; z < kLength - 5; z += 7.0f) {
            // The left wall gets doors at z 3.5, 10.5 and 17.5, the right at 6, 13 and 20. The
            // loop's limit of 21 keeps them clear of the far wall.
            S::Block(scene, root, "door", PrimitiveShape::Cube, {side * (kHalfWidth - 0.02f), 1.05f, z}, {0.06f, 2.1f, 1.0f},
                  S::Surface("door", Color(0.20f, 0.13f, 0.08f)));
            S::Block(scene, root, "frame", PrimitiveShape::Cube, {side * (kHalfWidth - 0.01f), 1.1f, z}, {0.05f, 2.25f, 1.2f},
                  S::Surface("frame", Color(0.12f, 0.09f, 0.06f)));
        }
    }
    // The far wall and its moonlit window: the night outside glows by itself.
    const float far = kLength - 2;
    S::Block(scene, root, "far wall", PrimitiveShape::Cube, {0, kHeight / 2, far}, {kHalfWidth * 2, kHeight, 0.2f}, plaster);
    auto pane = S::Surface("pane", Color(0.16f, 0.21f, 0.30f));
    pane->shader = "Unlit/Color";
    // The wall's face is at z 23.9; the pane lies directly on it and the bars 2 cm nearer, so each
    // covers what is behind it.
    S::Block(scene, root, "window", PrimitiveShape::Cube, {0, 1.8f, far - 0.11f}, {1.1f, 1.5f, 0.02f}, pane);
    auto bar = S::Surface("window bar", Color(0.12f, 0.1f, 0.08f));
    S::Block(scene, root, "window bar", PrimitiveShape::Cube, {0, 1.8f, far - 0.13f}, {0.06f, 1.5f, 0.02f}, bar);
    S::Block(scene, root, "window bar", PrimitiveShape::Cube, {0, 1.9f, far - 0.13f}, {1.1f, 0.06f, 0.02f}, bar);

    // With a range of 7 the lamps reach z 11.5 and 19 at most, which leaves the end of the
    // corridor to the moon and the ambient light.
    Lamp(scene, root, 4.5f, 1.7f);
    Lamp(scene, root, 12.0f, 1.6f);

    S::Moonlight(scene, root, {30, 200, 0}, 0.25f);
    // The corridor's fog and light are the menu's.
    S::NightLook(root, Color(0.025f, 0.03f, 0.045f), Color(0.06f, 0.06f, 0.075f));
    // NightLook chooses linear fog but not its distances. Here it begins at 4 m, is half thick at
    // 11 and full from 18.
    RenderSettings::fogStartDistance = 4.0f;
    RenderSettings::fogEndDistance = 18.0f;

    GameObject* eye = scene.CreateGameObject("MenuCamera");
    eye->tag = "MainCamera";
    eye->transform().SetParent(&root->transform(), false);
    eye->transform().localPosition = {0.35f, 1.3f, 0.0f};
    // The camera stands right of the middle and is turned 6 degrees left, so its view crosses the
    // middle line about 3.3 m ahead; the -4 tilts it slightly upwards.
    eye->transform().localRotation = Quaternion::Euler(-4, -6, 0);
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 62;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 40;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Needs NightLook to have run, or the background would keep an earlier fog colour.
    camera->backgroundColor = RenderSettings::fogColor;
    return camera;
}
