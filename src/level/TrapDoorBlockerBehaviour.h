#pragma once
#include "level/NailedBoard.h"
#include "platform/core/Vector3.h"

class EasyModeColliderBehaviour;

// The board nailed over a trap door: it falls by itself once its last nail is pulled and opens the nun's
// way through.
class TrapDoorBlockerBehaviour : public NailedBoard {
public:
    static constexpr float kTorqueScale = 15.0f;

    Ref<GameObject> nunEntranceTrigger;
    Ref<EasyModeColliderBehaviour> seeCollider;
    Vector3 torque;
    Ref<GameObject> enterCollider;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnRemovedClavo(GameObject* nail) override;
    void OnCollisionEnter(const Collision& c) override;
};
