#pragma once
#include <memory>

class Scene;
struct TriangleMesh;

// The physics of one scene. The PhysicsSystem makes it when the scene's first
// collider, body or joint is enabled and destroys it when the scene unloads.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* scene() const { return scene_; }
    // One fixed step of `dt` seconds: transforms and settings in, simulation, dynamic poses out, then trigger
    // and collision messages.
    void Step(float dt);
    // Reads the transforms of static colliders, kinematic bodies and controllers, and of bodies moved by code.
    void SyncTransforms();
    // See Physics::CollectStaticTriangles.
    void CollectStaticTriangles(TriangleMesh& out, int layerMask) const;
    int bodyCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Scene* scene_;
    std::unique_ptr<Impl> impl_;
};
