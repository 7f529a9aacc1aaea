#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/navigation/NavMesh.h"

class Engine;
class NavAgent;
class NavMeshCut;
class NavMeshLink;
class NavMeshGeometry;

// The engine's navigation: owns the navigation mesh of the loaded level, keeps the scene's cuts and
// links applied to it, and on each fixed step completes the queued path requests, then steps the
// agents. It installs itself on the running engine the first time Instance() is asked for (the
// level loader building the mesh); the app may install it up front.
//
// Cuts, links and agents register themselves when enabled, whether or not a mesh or a system exists
// yet; a mesh built later takes every enabled cut and link at once.
class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    // The running engine's system, installed on first use; null without an engine.
    static NavigationSystem* Instance();
    static NavigationSystem* Install(Engine& engine);
    // The running engine's system if it has one; never installs.
    static NavigationSystem* Current();
    // Its mesh, or null when there is no system or no mesh ("no navigation graph").
    static NavMesh* CurrentMesh();

    // Replaces the mesh with one built from the level's geometry, applying the registered cuts and
    // links. The mesh belongs to the active scene and goes when that scene unloads. False, and no
    // mesh, when the build fails.
    bool BuildMesh(const NavMeshGeometry& geometry, const NavMesh::Settings& settings);
    bool BuildMesh(const NavMeshGeometry& geometry);
    void ClearMesh();
    NavMesh* mesh() { return mesh_.get(); }
    // Changes with every new mesh; 0 while there is none.
    std::uint64_t meshGeneration() const { return generation_; }

    void OnFixedStep(float fixedDt) override;
    void OnSceneUnloading(Scene& scene) override;

    // Called by the components as they are switched on and off or changed.
    static void Register(NavMeshCut* cut);
    static void Unregister(NavMeshCut* cut);
    static void Apply(NavMeshCut* cut);
    static void Register(NavMeshLink* link);
    static void Unregister(NavMeshLink* link);
    static void Apply(NavMeshLink* link);
    static void Register(NavAgent* agent);
    static void Unregister(NavAgent* agent);

private:
    void ApplyCut(NavMeshCut* cut);
    void ApplyLink(NavMeshLink* link);
    void ApplyAll();
    void FollowMovedObjects();

    std::unique_ptr<NavMesh> mesh_;
    // Distinguishes this mesh from any earlier one, so a component's applied id is never reused on
    // a new mesh.
    std::uint64_t generation_ = 0;
    int sceneHandle_ = 0;
};
