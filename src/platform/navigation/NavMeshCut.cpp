/*
 * Passes each change of a cut's size or enabled state to NavigationSystem, which brings the mesh
 * into line with the component.
 */
#include "platform/navigation/NavMeshCut.h"

#include "platform/navigation/NavigationSystem.h"

NavMeshCut::~NavMeshCut() { NavigationSystem::Unregister(this); }

void NavMeshCut::SetRectangle(const Vector2& size) {
    // Negative sizes, and NaN, become 0, which cuts nothing.
    rectangle_ = {size.x > 0 ? size.x : 0.0f, size.y > 0 ? size.y : 0.0f};
    NavigationSystem::Apply(this);
}

void NavMeshCut::Refresh() { NavigationSystem::Apply(this); }

bool NavMeshCut::applied() const {
    NavigationSystem* s = NavigationSystem::Current();
    // The id counts only while the recorded generation matches the system's; an id from an earlier
    // mesh means nothing in the present one.
    return appliedId_ != 0 && s && s->mesh() && appliedGeneration_ == s->meshGeneration() && isActiveAndEnabled();
}

void NavMeshCut::OnEnable() {
    NavigationSystem::Register(this);
    NavigationSystem::Apply(this);
}

void NavMeshCut::OnDisable() {
    // Apply follows even though the cut is no longer registered, so that switching off reaches the
    // mesh at once.
    NavigationSystem::Unregister(this);
    NavigationSystem::Apply(this);
}
