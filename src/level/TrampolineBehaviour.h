#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class MyController;

// A trampoline in the grounds: each landing on its bed throws the body under control higher, up to a
// limit, through an extra rise per frame fed to its movement with its own gravity off. Before chapter 5 is
// done, the first strong bounce breaks a spring, which then lies beside it as an item.
class TrampolineBehaviour : public Behaviour {
public:
    static constexpr float kNoiseAbove = 0.4f, kSpringAbove = 0.45f, kTipAbove = 0.2f;  // bounce values
    static constexpr float kNoiseLoudness = 3.0f;

    // Tuning.
    float elasticity = 2000.0f;      // factor of the launch speed
    float defaultDistance = 0.25f;   // bounce value at rest
    float maxDistance = 2.0f;
    float addJumpValue = 0.15f;      // added at each landing
    float gravity = 9.8f;            // m/s² of the flight

    // References (scene data).
    Ref<GameObject> collisionObject;  // the bed
    Ref<GameObject> spring_item;
    Ref<GameObject> spring_disable;

    // Run-time state.
    bool tutorial2 = false;
    float calculatedDistance = 0.25f;
    bool springBroken = false;

    bool jumping() const { return jumping_; }
    // The launch speed (m/s) for a bounce value and the body's vertical speed as it lands.
    float LaunchSpeed(float verticalSpeed) const;

    // The player's tick found the body standing on the bed; the argument is not read.
    void OnFallInTrampoline(bool jumpAgain);
    void Jump();

    void Start() override;

private:
    Routine JumpEvent();
    // The landing after a flight: on the bed again, or elsewhere.
    void AfterFlight(Ref<MyController> body);
    bool jumping_ = false;
    float lastSlopeLimit_ = 45.0f;
};
