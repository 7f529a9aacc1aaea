/*
 * Adds a particle system to the caller's object and sets it up as a small additive fire, returning
 * the component for further tuning.
 */
#include "support/TestFlames.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

ParticleSystem* MakeTestFlames(GameObject* go) {
    const bool active = go->activeSelf();
    // The object is inactive while the component is added and configured, and gets its former
    // state back at the end, so one handed in inactive stays so.
    go->SetActive(false);
    go->transform().SetEulerAngles({-90, 0, 0});  // the box shape emits along +z: up
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = {0.6f, 1.0f};
    ps->main.startSpeed = {0.4f, 0.8f};
    ps->main.startSize = {0.25f, 0.45f};
    ps->main.gravityModifier = -0.04f;
    ps->emission.rateOverTime = 45;
    ps->shape.shapeType = ParticleSystem::ShapeType::Box;
    ps->shape.scale = {0.4f, 0.4f, 0.05f};
    ps->shape.randomDirectionAmount = 0.15f;
    ps->collision.enabled = true;
    ps->colorOverLifetime.enabled = true;
    // Alpha is 0 at both ends of life and peaks at 0.45 after 15% of it, so particles fade in and
    // out.
    ps->colorOverLifetime.keys = {{0, {1, 0.8f, 0.4f, 0}},
                                   {0.15f, {1, 0.62f, 0.22f, 0.45f}},
                                   {0.55f, {1, 0.32f, 0.06f, 0.35f}},
                                   {1, {0.6f, 0.1f, 0.02f, 0}}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.keys = {{0, 0.6f}, {0.4f, 1}, {1, 0.3f}};
    auto m = std::make_shared<Material>("flames");
    m->shader = "Particles/Additive";
    ps->renderer.material = std::move(m);
    go->SetActive(active);
    return ps;
}
