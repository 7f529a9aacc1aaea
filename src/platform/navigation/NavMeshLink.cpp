/*
 * Ties a link's life to the navigation system's list. Registration changes before Apply, because a
 * link missing from the list counts as unwanted.
 */
#include "platform/navigation/NavMeshLink.h"

#include "platform/navigation/NavigationSystem.h"

NavMeshLink::~NavMeshLink() { NavigationSystem::Unregister(this); }

void NavMeshLink::Refresh() { NavigationSystem::Apply(this); }

bool NavMeshLink::applied() const {
    NavigationSystem* s = NavigationSystem::Current();
    return appliedId_ != 0 && s && s->mesh() && appliedGeneration_ == s->meshGeneration() && isActiveAndEnabled();
}

Vector3 NavMeshLink::startPoint() const { return transform().position(); }

Vector3 NavMeshLink::endPoint() const { return end ? end->transform().position() : startPoint(); }

void NavMeshLink::OnEnable() {
    NavigationSystem::Register(this);
    NavigationSystem::Apply(this);
}

void NavMeshLink::OnDisable() {
    // Leaving the list first makes the Apply below remove the link from the mesh.
    NavigationSystem::Unregister(this);
    NavigationSystem::Apply(this);
}
