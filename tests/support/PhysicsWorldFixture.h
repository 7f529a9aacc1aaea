#pragma once
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "support/TestWorld.h"

// Writes down the physics messages its object receives, as "enter <other>", "stay <other>", "exit <other>",
// "hit <other>", "collide <other>" and "part <other>" (collision exit).
class PhysicsProbe : public Component {
public:
    std::vector<std::string> log;
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> hits;

    void OnTriggerEnter(Collider* other) override { log.push_back("enter " + other->gameObject()->name); }
    void OnTriggerStay(Collider* other) override { log.push_back("stay " + other->gameObject()->name); }
    void OnTriggerExit(Collider* other) override { log.push_back("exit " + other->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("collide " + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { log.push_back("part " + c.gameObject->name); }
    void OnControllerColliderHit(const ControllerColliderHit& h) override {
        log.push_back("hit " + h.gameObject->name);
        hits.push_back(h);
    }
    // The entries other than "stay", which the step count decides.
    std::vector<std::string> Events() const;
    int Count(const std::string& entry) const;
};

// A test world with helpers to lay out a small level in code. Physics steps once per frame with StepPhysics.
class PhysicsWorldFixture : public TestWorld {
protected:
    // A static box (no rigid body) centred at `center`.
    BoxCollider* Box(const std::string& name, const Vector3& center, const Vector3& size, int layer = 0,
                     bool trigger = false);
    // A 40 x 40 m floor whose top is at `top`.
    BoxCollider* Floor(float top = 0.0f, int layer = 0);
    // A controller standing with its feet at `feet` (capsule 1.8 x 0.3, step offset 0.3).
    CharacterController* Controller(const std::string& name, const Vector3& feet);
    static float Feet(const CharacterController& cc);
    // Frames of one fixed step each (0.02 s).
    void StepPhysics(int steps = 1);
    // Moves the controller every step: `perSecond` across, with a fall of 4 m/s as the player's movement has.
    void Walk(CharacterController& cc, const Vector3& perSecond, int steps);
    static constexpr float kStep = 0.02f;
};
