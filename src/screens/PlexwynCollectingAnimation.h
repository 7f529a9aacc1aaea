#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class Image;
class PlexwynCollectingController;
class RectTransform;

// One flying coin of the coin-fly effect: it springs out of its burst's origin, stops a moment, then
// flies to the coin counter and shrinks, and is gone.
class PlexwynCollectingAnimation : public Behaviour {
public:
    enum class PLAY_SOUND_MODE { None = 0, Start_Beginning = 1, End_The_Collect = 2 };
    enum class EXPANSION_MODE { Going_Up = 0, Explosive = 1 };

    static constexpr Vector2 kDarkSize{35, 35};  // interface units of a coin picked up in the dark

    Ref<Image> _image;
    bool _animationRunning = false;
    bool dark = false;
    Color darkColor{0.55f, 0.45f, 0.22f, 1};

    // Tuning.
    float _animationSpeed = 2;
    float minZ = -50, maxZ = 50;  // degrees of random tilt
    float moveUpFactor = 8;       // interface units a frame, at the burst's start
    float _moveHorizontalFactor = 3;
    float _scaleDiminutionFactor = 2;
    float _expansionDuration = 1;
    float stopTime = 0.2f;      // s, real time
    float moveDuration = 0.5f;  // s, real time
    AnimationCurve movementCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Initialize(GameObject* destination, GameObject* parent, Vector3 localPosition, Vector3 localScale,
                    PLAY_SOUND_MODE playSoundMode, EXPANSION_MODE expansionMode,
                    PlexwynCollectingController* controller, bool dark);
    void StartAnimation();

    // The burst's step direction: r1 and r2 are uniform draws in 0..1.
    static Vector2 BurstDirection(EXPANSION_MODE mode, float r1, float r2, float horizontal, float up);
    // Where `destination` lies in the units of the coin's parent, from the parent's centre.
    static Vector2 OffsetInParent(const RectTransform& parent, const RectTransform& destination);

    void OnDisable() override;

private:
    Routine CollectAnimation();

    Ref<GameObject> destination_;
    Ref<PlexwynCollectingController> controller_;
    PLAY_SOUND_MODE playSoundMode_ = PLAY_SOUND_MODE::None;
    EXPANSION_MODE expansionMode_ = EXPANSION_MODE::Going_Up;
};
