#include "ai/ChildsManager.h"

#include "ai/ChildBehaviour.h"
#include "platform/core/GameObject.h"

void ChildsManager::TryExplodeChilds(const Vector3& position) {
    auto blast = [&position](ChildBehaviour* child) {
        if (child && Vector3::Distance(child->transform().position(), position) < kBlastReach)
            child->StartRagDoll(position);
    };
    for (auto& c : childs) blast(c.get());
    blast(blueChild.get());
    blast(crafterChild.get());
}
