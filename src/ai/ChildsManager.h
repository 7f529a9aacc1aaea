#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class ChildBehaviour;

// The school's children: the listed ones, the blue child and the crafter child.
class ChildsManager : public Behaviour {
public:
    static constexpr float kBlastReach = 2.0f;     // m
    static constexpr float kAcrossFloors = 5.0f;   // m added to a distance across floors
    static inline InstanceSlot<ChildsManager> instance;

    std::vector<Ref<ChildBehaviour>> childs;
    Ref<ChildBehaviour> blueChild;
    Ref<ChildBehaviour> crafterChild;

    // A blast at `position` throws every one of them closer than 2 m on its floor as a ragdoll.
    void TryExplodeChilds(const Vector3& position);
    // Distance between two places: horizontal on one floor, 3D plus 5 across floors.
    static float GetDistanceBetween(const Vector3& from, const Vector3& to);
    // The children come out into the level (never in dream mode).
    void EnableChilds();

    void Awake() override { instance = this; }
    // The children stand in the level from its load; in a dream they never come out, so they are put away.
    void Start() override;

private:
    void SetChildsActive(bool active);
};
