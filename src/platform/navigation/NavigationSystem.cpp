/*
 * Keeps the level's navigation mesh in step with the scene. Components register in the lists, then
 * Apply pushes a cut's or link's state into the mesh and stores the resulting id, the mesh
 * generation and the applied values on the component. Each fixed step compares those stored values
 * with the live ones, reapplies what changed, has the mesh process its path requests and then
 * steps the agents. An id counts only while its stored generation equals the current one, so ids
 * from an earlier mesh lapse by themselves.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshLink.h"

namespace {
// Registering twice leaves one entry, so a single erase-by-value fully removes it and the
// switch-on order is kept.
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

// Moves smaller than these leave a cut or link where it was applied.
constexpr float kMoveTolerance = 0.02f;  // metres
constexpr float kTurnTolerance = 0.5f;   // degrees

// The object's turn about the vertical axis, in degrees, as Transform's yaw.
float YawOf(const Transform& t) {
    // With forward almost vertical its horizontal part is too short to give a heading, so the
    // heading is taken from the right axis instead: right (1, 0, 0) crossed with up gives (0, 0,
    // 1), a yaw of 0.
    Vector3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-6f) f = Vector3::Cross(t.right(), Vector3::up());
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// The offset turns with the object's full rotation but is not scaled by the object.
Vector3 CutCenter(const NavMeshCut& cut) {
    const Transform& t = cut.transform();
    return t.position() + t.rotation() * cut.center;
}

}  // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Instance() {
    Engine* e = Engine::Instance();
    return e ? e->facilities().navigation : nullptr;
}

NavMesh* NavigationSystem::CurrentMesh() {
    NavigationSystem* s = Current();
    return s ? s->mesh() : nullptr;
}

bool NavigationSystem::BuildMesh(const NavMeshGeometry& geometry) { return BuildMesh(geometry, NavMesh::Settings()); }

bool NavigationSystem::BuildMesh(const NavMeshGeometry& geometry, const NavMesh::Settings& settings) {
    // The old mesh goes before the new one is tried, so a failed build leaves none.
    ClearMesh();
    auto m = std::make_unique<NavMesh>();
    if (!m->Build(geometry, settings)) {
        Log::Debug("NavigationSystem", "BuildMesh: the level has no navigation mesh");
        return false;
    }
    mesh_ = std::move(m);
    // Must be set before ApplyAll, which compares each component's stored generation with it to
    // drop ids of an earlier mesh.
    generation_ = nextGeneration_++;
    Engine* e = Engine::Instance();
    Scene* active = e ? e->scenes().GetActiveScene() : nullptr;
    sceneHandle_ = active ? active->handle() : 0;
    ApplyAll();
    return true;
}

// Components are not told: the ids they hold lapse because their stored generation no longer
// matches.
void NavigationSystem::ClearMesh() {
    mesh_.reset();
    generation_ = 0;
    sceneHandle_ = 0;
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    if (mesh_ && scene.handle() == sceneHandle_) ClearMesh();
}

void NavigationSystem::OnFixedStep(float fixedDt) {
    if (mesh_) {
        // Cuts and links are brought up to date first, so this step's path searches see where they
        // are now.
        FollowMovedObjects();
        mesh_->ProcessPathRequests();
    }
    // A copy: an agent's hooks may switch agents on or off.
    std::vector<Ref<NavAgent>> agents(agents_.begin(), agents_.end());
    for (auto& ref : agents) {
        NavAgent* a = ref.get();
        // Skips an agent destroyed or unregistered by an earlier agent's step; one registered
        // during the loop waits for the next step.
        if (!a || std::find(agents_.begin(), agents_.end(), a) == agents_.end()) continue;
        a->NavigationStep(fixedDt);
    }
}

// ---- registration ----

void NavigationSystem::Register(NavMeshCut* cut) {
    if (NavigationSystem* s = Current()) AddOnce(s->cuts_, cut);
}
void NavigationSystem::Unregister(NavMeshCut* cut) {
    if (NavigationSystem* s = Current()) std::erase(s->cuts_, cut);
}
void NavigationSystem::Register(NavMeshLink* link) {
    if (NavigationSystem* s = Current()) AddOnce(s->links_, link);
}
void NavigationSystem::Unregister(NavMeshLink* link) {
    if (NavigationSystem* s = Current()) std::erase(s->links_, link);
}
void NavigationSystem::Register(NavAgent* agent) {
    if (NavigationSystem* s = Current()) AddOnce(s->agents_, agent);
}
void NavigationSystem::Unregister(NavAgent* agent) {
    if (NavigationSystem* s = Current()) std::erase(s->agents_, agent);
}

bool NavigationSystem::HasCut(const NavMeshCut* cut) const {
    return std::find(cuts_.begin(), cuts_.end(), cut) != cuts_.end();
}

bool NavigationSystem::HasLink(const NavMeshLink* link) const {
    return std::find(links_.begin(), links_.end(), link) != links_.end();
}

void NavigationSystem::Apply(NavMeshCut* cut) {
    if (NavigationSystem* s = Current()) s->ApplyCut(cut);
}

void NavigationSystem::Apply(NavMeshLink* link) {
    if (NavigationSystem* s = Current()) s->ApplyLink(link);
}

void NavigationSystem::ApplyAll() {
    for (NavMeshCut* c : std::vector<NavMeshCut*>(cuts_)) ApplyCut(c);
    for (NavMeshLink* l : std::vector<NavMeshLink*>(links_)) ApplyLink(l);
}

void NavigationSystem::ApplyCut(NavMeshCut* cut) {
    // An id from another mesh could name a different cut in this one, so it is dropped without
    // being removed.
    if (cut->appliedGeneration_ != generation_) cut->appliedId_ = 0;
    if (!mesh_) return;
    NavMesh::Box box;
    box.center = CutCenter(*cut);
    // The rectangle's y is its extent along Z: a 2 by 4 rectangle of height 3 gives half extents
    // (1, 1.5, 2).
    box.halfExtents = {cut->rectangle_.x * 0.5f, cut->height * 0.5f, cut->rectangle_.y * 0.5f};
    box.yawDegrees = YawOf(cut->transform());
    // What was asked for is kept, applied or not, so that an unchanged cut is not tried again.
    cut->appliedGeneration_ = generation_;
    cut->appliedCenter_ = box.center;
    cut->appliedYaw_ = box.yawDegrees;
    cut->appliedRectangle_ = cut->rectangle_;
    cut->appliedHeight_ = cut->height;

    bool registered = HasCut(cut);
    bool wanted = registered && cut->isActiveAndEnabled() && cut->rectangle_.x > 0 && cut->rectangle_.y > 0 &&
                  cut->height > 0;
    if (!wanted) {
        if (cut->appliedId_) mesh_->RemoveCut(cut->appliedId_);
        cut->appliedId_ = 0;
    } else if (cut->appliedId_) {
        // When the move fails the id is forgotten, so the next change to this cut goes through
        // AddCut.
        if (!mesh_->MoveCut(cut->appliedId_, box)) cut->appliedId_ = 0;
    } else {
        cut->appliedId_ = mesh_->AddCut(box);
    }
}

void NavigationSystem::ApplyLink(NavMeshLink* link) {
    if (link->appliedGeneration_ != generation_) link->appliedId_ = 0;
    if (!mesh_) return;
    bool registered = HasLink(link);
    bool wanted = registered && link->isActiveAndEnabled() && link->end;
    link->appliedGeneration_ = generation_;
    link->appliedHasEnd_ = static_cast<bool>(link->end);
    link->appliedStart_ = link->startPoint();
    link->appliedEnd_ = link->endPoint();
    link->appliedRadius_ = link->radius;
    // A link is never moved in place: the one in the mesh is taken out and, if still wanted, added
    // again under a new id, even when nothing changed.
    if (link->appliedId_) {
        mesh_->RemoveLink(link->appliedId_);
        link->appliedId_ = 0;
    }
    if (wanted) link->appliedId_ = mesh_->AddLink(link->appliedStart_, link->appliedEnd_, link->radius);
}

// Once per step: cuts and links whose objects moved, turned or were resized follow them.
void NavigationSystem::FollowMovedObjects() {
    for (NavMeshCut* c : std::vector<NavMeshCut*>(cuts_)) {
        if (!c->isActiveAndEnabled()) continue;
        // Distances are measured from the last applied state, not the last step, so slow drift
        // adds up: at 0.008 m a step the third step reaches 0.024 m and reapplies the cut.
        // DeltaAngle wraps, so yaws of 179.9 and -179.9 count as 0.2 degrees apart.
        bool changed = c->appliedGeneration_ != generation_ ||
                       Vector3::Distance(CutCenter(*c), c->appliedCenter_) > kMoveTolerance ||
                       std::fabs(Mathf::DeltaAngle(YawOf(c->transform()), c->appliedYaw_)) > kTurnTolerance ||
                       !(c->rectangle_ == c->appliedRectangle_) || c->height != c->appliedHeight_;
        if (changed) ApplyCut(c);
    }
    for (NavMeshLink* l : std::vector<NavMeshLink*>(links_)) {
        if (!l->isActiveAndEnabled()) continue;
        bool hasEnd = static_cast<bool>(l->end);
        // Whether an end is set is compared separately because endPoint falls back to the start,
        // so gaining or losing an end that lies at the start would show no distance.
        bool changed = l->appliedGeneration_ != generation_ || hasEnd != l->appliedHasEnd_ ||
                       Vector3::Distance(l->startPoint(), l->appliedStart_) > kMoveTolerance ||
                       Vector3::Distance(l->endPoint(), l->appliedEnd_) > kMoveTolerance ||
                       l->radius != l->appliedRadius_;
        if (changed) ApplyLink(l);
    }
}
