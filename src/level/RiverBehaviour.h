#pragma once
#include "platform/core/Behaviour.h"

// The sewer river: it carries the player, his ragdoll and the nuns along world X, and puts out what falls in
// burning.
class RiverBehaviour : public Behaviour {
public:
    static constexpr float kPartPush = 5.0f;     // entry impulse on a ragdoll part, × speed
    static constexpr float kPartCarry = 100.0f;  // continuous force on a ragdoll part, × speed

    float speed = 4.0f;  // m/s

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    enum class Wader { None, Body, Part, Nun };
    static Wader Of(Collider* other);
    void SetBodyForce(float force);
    static void Splash(const Collider& at);
};
