/*
 * Keeps at most one physics world per scene, made on the first request that allows creation and
 * found again by the scene's handle. Each frame start re-reads transforms into the worlds, and
 * each fixed step advances them. Unloading a scene destroys its world and bars a new one until the
 * next frame begins.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

PhysicsSystem::PhysicsSystem() = default;

// Defined here because deleting the worlds in worlds_ needs the complete PhysicsWorld type, which
// the header only declares.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Instance() {
    Engine* e = Engine::Instance();
    return e ? e->facilities().physics : nullptr;
}

PhysicsWorld* PhysicsSystem::WorldFor(Scene* scene, bool create) {
    if (!scene) return nullptr;
    for (auto& e : worlds_)
        if (e.sceneHandle == scene->handle()) return e.world.get();
    if (!create || !scene->isLoaded() ||
        std::find(closing_.begin(), closing_.end(), scene->handle()) != closing_.end())
        return nullptr;
    worlds_.push_back({scene->handle(), std::make_unique<PhysicsWorld>(scene)});
    return worlds_.back().world.get();
}

PhysicsWorld* PhysicsSystem::activeWorld() {
    Engine* e = Engine::Instance();
    return e ? WorldFor(e->scenes().GetActiveScene(), false) : nullptr;
}

void PhysicsSystem::OnFrameBegin(float) {
    closing_.clear();
    for (size_t i = 0; i < worlds_.size(); ++i) worlds_[i].world->SyncTransforms();
}

void PhysicsSystem::OnFixedStep(float fixedDt) {
    // By index: a message handler may enable a collider in a scene that had no world yet.
    for (size_t i = 0; i < worlds_.size(); ++i) worlds_[i].world->Step(fixedDt);
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
    closing_.push_back(scene.handle());
    auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](auto& e) { return e.sceneHandle == scene.handle(); });
    if (it == worlds_.end()) return;
    // Taken out of the list before it is destroyed, so a WorldFor call during teardown cannot
    // return a half-destroyed world.
    auto doomed = std::move(it->world);
    worlds_.erase(it);
    doomed.reset();
}
