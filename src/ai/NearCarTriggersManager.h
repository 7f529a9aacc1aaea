#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class BlueChildBehaviour;

// The volume beside the laundry van parked across the school passage: who stands near it (children and the
// player, each once) and whether the nun is there. The blue child opens the way for them.
class NearCarTriggersManager : public Behaviour {
public:
    static inline InstanceSlot<NearCarTriggersManager> instance;

    std::vector<Ref<GameObject>> people;
    Ref<BlueChildBehaviour> blueChild;
    bool nunInside = false;

    void Awake() override { instance = this; }
    void Start() override { people.clear(); }
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    static bool IsPerson(Collider* other);
    bool Holds(GameObject* o) const;
};
