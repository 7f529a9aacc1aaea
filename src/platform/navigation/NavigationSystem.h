#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/navigation/NavMesh.h"

class Engine;
class NavAgent;
class NavMeshCut;
class NavMeshLink;
class NavMeshGeometry;

// The engine's navigation: owns the navigation mesh of the loaded level, keeps the scene's cuts and
// links applied to it, and on each fixed step completes the queued path requests, then steps the
// agents. The runtime owns it, in the engine's navigation slot.
//
// Cuts, links and agents register themselves when enabled, whether or not a mesh exists yet; a mesh
// built later takes every enabled cut and link at once.
class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    // The running engine's system; null without an engine (or one built without navigation).
    static NavigationSystem* Instance();
    static NavigationSystem* Current() { return Instance(); }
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

    // Called by the components as they are switched on and off or changed; they reach the running
    // engine's system, and do nothing without one.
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
    bool HasCut(const NavMeshCut* cut) const;
    bool HasLink(const NavMeshLink* link) const;

    std::unique_ptr<NavMesh> mesh_;
    // Distinguishes this mesh from any earlier one, so a component's applied id is never reused on
    // a new mesh.
    std::uint64_t generation_ = 0;
    std::uint64_t nextGeneration_ = 1;
    int sceneHandle_ = 0;
    // Enabled cuts, links and agents, in the order they were switched on. Components leave in
    // OnDisable and, at the latest, in their destructor.
    std::vector<NavMeshCut*> cuts_;
    std::vector<NavMeshLink*> links_;
    std::vector<NavAgent*> agents_;
};
