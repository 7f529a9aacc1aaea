#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Rigidbody;

// The mannequin hanging from its rope (on the mannequin's body): once the rope is cut it falls, and when it
// lands on the floor the things it held drop out.
class ManequinBehaviour : public Behaviour {
public:
    static constexpr float kMessageDelay = 1.0f;  // s from the fall to its message

    // Tuning (scene data).
    Ref<Rigidbody> manequin;              // kinematic and parented until it falls
    std::vector<Ref<GameObject>> items;  // held by the mannequin, each with a collider and a rigid body

    // Run-time state.
    bool used = false;  // it has landed

    // The rope was cut.
    void OnAction();
    void FallManually() { OnAction(); }
    // Timer "Message".
    void Message();

    void Start() override;
    void OnCollisionEnter(const Collision& c) override;
};
