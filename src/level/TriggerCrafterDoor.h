#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Behaviour.h"

// A swing door that flips open as the player or a nun walks in and flips again as they leave.
class TriggerCrafterDoor : public Behaviour {
public:
    static constexpr float kSwing = 0.5f;  // s

    Ref<GameObject> door;
    bool opened = false;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    static bool Opens(const Collider* other);
    void Swing();
};
