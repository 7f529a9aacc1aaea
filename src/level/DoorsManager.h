#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class OpenCloseBehaviour;

// The scene's registry of doors, for the creatures that look for a door near a point.
class DoorsManager : public Behaviour {
public:
    static inline InstanceSlot<DoorsManager> instance;

    std::vector<Ref<OpenCloseBehaviour>> doors;  // scene data

    // Called for every door and trap door 0.5 s after it starts; the list is the scene's.
    void AddDoor(OpenCloseBehaviour* door) {}
    // Doors whose moving part lies closer than `dist` (m) to the point, CLOSED or CLOSED_BY_KEY.
    std::vector<OpenCloseBehaviour*> GetClosedDoorsNearTo(const Vector3& point, float dist) const;
    // The same, standing OPENED.
    std::vector<OpenCloseBehaviour*> GetOpenedDoorsNearTo(const Vector3& point, float dist) const;

    void Awake() override { instance = this; }
};
