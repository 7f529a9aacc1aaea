/*
 * Builds a one-shot particle burst entirely in code and schedules its removal in the same call.
 */
#include "player/GumSplat.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

GameObject* GumSplat::Spawn(Scene& scene, const Vector3& at, const Color& color) {
    GameObject* go = scene.CreateGameObject("gum splat");
    // Kept inactive during the set-up, so the particle system does not start with half its
    // settings.
    go->SetActive(false);
    go->transform().SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 0.1f;
    ps->main.loop = false;
    ps->main.startLifetime = {0.35f, 0.6f};
    ps->main.startSpeed = {0.8f, 1.8f};
    ps->main.startSize = {0.04f, 0.09f};
    ps->main.startColor = color;
    ps->main.gravityModifier = 0.6f;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 14, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    ps->shape.radius = 0.05f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.keys = {{0, {1, 1, 1, 0.95f}}, {0.7f, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.keys = {{0, 1.0f}, {1, 0.5f}};
    ps->renderer.material = std::make_shared<Material>("gum splat");
    go->SetActive(true);
    // The burst comes at 0 s and a drop lives at most 0.6 s, so the drops are gone when the object
    // is destroyed at 0.8 s. A caller must not use the returned pointer after that.
    Object::Destroy(go, kSeconds);
    return go;
}
