#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class Joystick;
class MyController;

// Moves the child's capsule once a frame, after everything else: stick or keyboard input, a speed from the
// posture and the mode, the river's push, a constant fall, ladders and free flight; then keeps the camera
// holder at the eyes.
class PlayerMovement : public Behaviour {
public:
    static inline InstanceSlot<PlayerMovement> instance;

    // Speeds, m/s.
    static constexpr float kStandSpeed = 3.2f, kCrawlSpeed = 1.6f;
    static constexpr float kDreamStandSpeed = 5.2f, kDreamCrawlSpeed = 2.6f;
    static constexpr float kBootsSpeed = 5.0f;
    static constexpr float kClimbSpeed = 2.0f;
    // The stick's knob, pixels from the centre: nothing within the dead zone, full input at its end.
    static constexpr float kStickDeadZone = 15.0f, kStickRange = 25.0f;

    // One stick axis as movement input.
    static float StickAxis(float knob);
    static float SpeedFor(bool dreamMode, bool standing, bool usingBoots);

    Ref<Joystick> joystick;
    Ref<GameObject> m_Camera;      // camera holder
    Ref<GameObject> eyesPosition;
    float riverForce = 0.0f;       // m/s along world X
    bool onLadder = false;
    bool usingBoots = false;
    bool pc = false;               // keyboard axes instead of the stick
    bool boosted = false;          // free flight
    float movementSpeed = 2.8f;
    Vector3 trampolineVector;      // per-frame displacement, metres
    float gravity_factor = 4.0f;   // fall speed, m/s
    bool applyGravity = true;
    bool testMobileMode = false;

    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 ReadInput() const;
    void Move(MyController& body, Vector2 input);
    MyController* Body() const;
};
