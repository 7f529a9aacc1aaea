#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/MyController.h"

struct ControllerColliderHit;

// The child: the body the player controls for most of the game. Its tick (every 0.05 s) casts the
// interaction ray, picks the interface's action buttons, keeps the fire meter, plays the stinger and raises
// walking events; it also owns the two postures, the footsteps, the hand ray and pushing what it runs into.
class PlayerController : public MyController {
public:
    // A posture's shape: capsule height, step offset (< 0: unchanged), eyes and feet heights.
    struct Shape {
        float height;
        float stepOffset;
        float eyesY;
        float feetY;
    };
    // `shift`: by the stand button (moves the body); else set outright at a day's start or by the stairs.
    static Shape ShapeOf(bool standing, bool shift);
    static constexpr float kStandHeight = 1.35f;
    static constexpr float kCrawlHeight = 0.4f;
    static constexpr float kFireDeath = 15.0f;  // fire meter that kills
    static constexpr float kSecretStare = 3.0f;

    // Tuning.
    float handDetectionDistance = 6.0f;
    float distanceToCheckIsOnTrampoline = 0.05f;
    float minSecsForNextStinger = 30.0f;

    // References (scene data).
    Ref<GameObject> epicLogo;
    int handLayer = 0;
    Ref<GameObject> raycastTransform;  // the view: origin and forward of the interaction and hand rays
    int tpLayers = 0;

    // Run-time state.
    float lastTime = 0.0f;  // stare at the secret element, seconds
    bool onTrampoline = false;
    bool usingMask = false;
    bool isOnLaundry = false;
    float lastMusicTime = 0.0f;
    float lastJumpTime = 0.0f;     // written by the trampoline
    bool preJumpEnabled = false;   // written by the trampoline

    void Initialize() override {}
    void StopRoutines() override;
    void OnTouchFire() override;
    void BackToControlling() override;
    void StartControlling() override;
    void StopControlling() override;
    void DoUpdate() override;
    void UpdateStandUp() override;
    void UpdateStandUp(bool set) override;
    void BlockPlayer() override;

    void DieByFireDelayed();
    void OnFinishStartCinematic();
    void OnUseBoots();
    void OnBootsFinished();
    void MaskOutOfEnergy() { usingMask = false; }

    void Awake() override;
    void LateUpdate() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

private:
    Routine FootSteps();
    Routine CheckHandsBehaviour();
    // Steps of the tick.
    void DeveloperTeleport();
    void AmbientStinger();
    // Returns false when the tutorial stops the tick here.
    bool InteractionRay();
    void ShowElement(TouchableElement& e);
    void ActionButtons();
    void WalkingEvents();
    void TrampolineLanding();
    float SolesBelowFeet() const;
    void ApplyShape(const Shape& s);
    bool HidesInDoorlessSpot() const;
};
