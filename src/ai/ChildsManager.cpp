/*
 * Applies blasts and activation to the listed children, the blue child and the crafter alike,
 * skipping empty references. Start and EnableChilds both ask DreamModeManager before changing who
 * is active.
 */
#include "ai/ChildsManager.h"

#include <cmath>

#include "ai/ChildBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "platform/core/GameObject.h"

float ChildsManager::GetDistanceBetween(const Vector3& from, const Vector3& to) {
    // Two constants share this name: the height limit is ChildBehaviour's, the 5 m added is this
    // class's own. A child across floors therefore measures over 5 and stays outside the 2 m blast
    // reach.
    if (std::fabs(from.y - to.y) > ChildBehaviour::kAcrossFloors) return Vector3::Distance(from, to) + kAcrossFloors;
    return Vector3::Distance(Vector3(from.x, 0, from.z), Vector3(to.x, 0, to.z));
}

void ChildsManager::TryExplodeChilds(const Vector3& position) {
    auto blast = [&position](ChildBehaviour* child) {
        if (child && GetDistanceBetween(child->transform().position(), position) < kBlastReach) child->StartRagDoll(position);
    };
    for (auto& c : childs) blast(c.get());
    blast(blueChild.get());
    blast(crafterChild.get());
}

void ChildsManager::SetChildsActive(bool active) {
    for (auto& c : childs)
        if (c) c->gameObject()->SetActive(active);
    if (crafterChild) crafterChild->gameObject()->SetActive(active);
    if (blueChild) blueChild->gameObject()->SetActive(active);
}

void ChildsManager::EnableChilds() {
    if (DreamModeManager::IsOn()) return;
    SetChildsActive(true);
}

void ChildsManager::Start() {
    if (DreamModeManager::IsOn()) SetChildsActive(false);
}
