#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class ChildBehaviour;

// The school's children, as a blast reaches them: the listed children, the blue child and the crafter
// child. Their day arrives with the children.
class ChildsManager : public Behaviour {
public:
    static constexpr float kBlastReach = 2.0f;  // m
    static inline InstanceSlot<ChildsManager> instance;

    std::vector<Ref<ChildBehaviour>> childs;
    Ref<ChildBehaviour> blueChild;
    Ref<ChildBehaviour> crafterChild;

    // A blast at `position` throws every one of them closer than 2 m as a ragdoll.
    void TryExplodeChilds(const Vector3& position);

    void Awake() override { instance = this; }
};
