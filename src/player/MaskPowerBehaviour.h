#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Camera;
class Image;
class LineRenderer;
class PlayerController;

// The mask's jump power. Unlocked once the mask is whole; while the child wears the mask the player
// switches it on, and from then on each frame looks for a floor point ahead: two rays (forward, then down
// from above the hit) find it, an arc is drawn from near the use button to a decal on it, and the use
// button is offered. Using it flies the child there in a short tween with a field-of-view kick, then the
// power rests a moment. Aiming at a valid target burns energy: 50 s of it empty the mask.
class MaskPowerBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MaskPowerBehaviour> instance;

    static constexpr float kMinJump = 1.5f;         // m: a target nearer the start point is not valid
    static constexpr float kMinFlight = 0.1f, kMaxFlight = 1.0f;  // s
    static constexpr float kRestingFov = 60.0f;     // degrees

    // Tuning (scene data where the level gives it).
    float hitDistance = 200.0f;   // m, the floor ray
    float DecalOffset = 0.5f;     // m off the floor along its normal
    Ref<GameObject> targetDecal;
    Color StartColor = Color(0, 1, 1, 0.5f), EndColor = Color(1, 0, 0, 0.5f);
    int sectionDetail = 10;       // arc points
    float StartSize = 1.0f, EndSize = 1.0f;
    float arcHeight = 10.0f;      // current arc height factor
    Ref<LineRenderer> lineRenderer1;
    float maxPowerDistance = 10.0f;  // m, the forward ray
    int checkDistanceLayer = ~0;     // layers of the forward ray
    int checkPowerLayer = ~0;        // layers of the floor ray
    float calculatedPowerDistance = 10.0f;  // m, the last forward hit
    float maxHeight = 2.0f, minHeight = 0.5f;
    float heightMultiplier = 0.5f;  // arc height per metre of drop to the decal
    float distanceVal = 5.0f;       // divisor of the arc's rise
    float smoothHeight = 5.0f;      // per second
    Vector3 predictedPosition;      // the landing point
    Ref<GameObject> useButton;
    int maxUseAmount = 50;          // s of aiming with a valid target
    float minFOV = 60.0f, maxFOV = 90.0f;  // degrees, the jump's kick
    float maxDistance = 20.0f;      // m at which the kick curve ends
    AnimationCurve fovCurveByDistance = AnimationCurve::Linear(0, 0, 1, 1);
    float timePerMeter = 0.02f;     // s of flight per metre
    float hitNormalOffset = 0.1f;   // m
    Ref<Image> foreground;          // energy bar
    Ref<GameObject> activatedEffect;
    float startPointOffset = 1.0f;  // m from the camera
    float canUsePowerDelayTime = 1.0f;  // s of rest after a jump
    Ref<Image> loadTimeForeground;  // rest bar

    // Run-time state.
    bool canJump = false;
    bool canUse = false;
    float currentUseAmount = 0.0f;  // s of energy used
    Vector3 calculatedStartPoint;
    bool maskPowerEnabled = false;
    bool activated = false;
    Ref<GameObject> posRef;  // "power_start_position", under the camera
    bool recharging = false;

    // 1 full, 0 empty.
    float currentUseAmountNormalized() const { return 1.0f - currentUseAmount / static_cast<float>(maxUseAmount); }
    // The flight time (s) of a jump of `distance` metres.
    float FlightTime(float distance) const;
    // The arc's points from `start` over `middle` to `end` (a quadratic curve), `count` of them (2 or more).
    static std::vector<Vector3> ArcPoints(const Vector3& start, const Vector3& middle, const Vector3& end, int count);

    void OnEnableMaskPowerEnabled();
    void OnSwitchMaskPower();
    // The use button; the interface calls it only with canJump, canUse and activated set.
    void OnUsed();
    void OnContinuePower();
    void OnRechargePower();
    // A cut-scene takes over.
    void StopPower();
    void OnDied();
    void RecalculateRefPosition();
    void ReadyToUse();

    void Awake() override;
    void Start() override;
    // After each frame: aim, burn energy, or switch off.
    void LateUpdate() override;

    // The last aim, as the rays found it.
    bool ComputePower();
    const Vector3& mousePos() const { return mousePos_; }

private:
    Routine Jumping();
    void ResetPower();
    void OnFinishMaskEnergy();
    // Off the face and out of energy, with or without the energy spent.
    void EndPower(bool spendAll);
    static void ShowWidget(Ref<GameObject> const& widget, bool shown);
    void ShowActivateButton(bool shown) const;
    Vector3 StartPoint() const;

    Ref<PlayerController> player_;
    Ref<Camera> mCamera_;
    Ref<GameObject> lookObject_;  // the look's object: its forward is where the power aims
    RaycastHit hit_;
    Vector3 mousePos_, middle_, end_;
};
