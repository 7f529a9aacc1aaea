#pragma once
#include <functional>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
class Object;
class Transform;
class VolumetricLightBeam;

// The factories of tweens, and killing them by target. Each tween starts at once on the tween manager
// of the running engine (none registered: the tween is ended at once and an error is logged), with the
// default ease (OutQuad) unless a kind says otherwise; durations are seconds, angles degrees. A null
// target gives an ended tween. The tweens made here have their object as target, so Kill finds them and
// they end quietly when it is destroyed.
struct Tweens {
    // Any value, through a getter and a setter. Give it a target (SetTarget) whenever the setter
    // touches a scene object, so that the tween ends with that object.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration);
    static TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration);

    // World position; the X, Y and Z forms move one axis only.
    static TweenPtr DOMove(Transform* t, Vector3 end, float duration);
    static TweenPtr DOMoveX(Transform* t, float end, float duration);
    static TweenPtr DOMoveY(Transform* t, float end, float duration);
    static TweenPtr DOMoveZ(Transform* t, float end, float duration);
    // Position in the parent's space.
    static TweenPtr DOLocalMove(Transform* t, Vector3 end, float duration);
    static TweenPtr DOLocalMoveX(Transform* t, float end, float duration);
    static TweenPtr DOLocalMoveY(Transform* t, float end, float duration);
    static TweenPtr DOLocalMoveZ(Transform* t, float end, float duration);
    // To Euler angles (world or local rotation).
    static TweenPtr DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr DOLocalRotate(Transform* t, Vector3 endEuler, float duration,
                                  RotateMode mode = RotateMode::Fast);
    static TweenPtr DORotateQuaternion(Transform* t, Quaternion end, float duration);
    static TweenPtr DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);
    // Turns until the forward axis faces the world point (as it stands when the tween starts).
    static TweenPtr DOLookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up = Vector3::up());
    static TweenPtr DOScale(Transform* t, Vector3 end, float duration);
    static TweenPtr DOScale(Transform* t, float end, float duration);
    // Moves to the world point in `jumps` hops rising `power` metres above the straight path.
    static TweenPtr DOJump(Transform* t, Vector3 end, float power, int jumps, float duration);
    // Shakes the local position (metres) or local rotation (degrees about each local axis): `vibrato`
    // moves a second, each turning about the opposite way by up to `randomness` degrees (0..180),
    // shrinking to nothing with fadeOut; ends where it began. Linear ease unless set.
    static TweenPtr DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);
    static TweenPtr DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);

    // The alpha of an image's or label's colour (the colour's other channels are left to others).
    static TweenPtr DOFade(Graphic* g, float endAlpha, float duration);
    static TweenPtr DOColor(Graphic* g, Color end, float duration);
    static TweenPtr DOFade(CanvasGroup* group, float endAlpha, float duration);
    // A material's colour, seen on every renderer that holds it; found by KillKey(material.get()).
    static TweenPtr DOColor(const std::shared_ptr<Material>& material, Color end, float duration);
    // A light beam's colour and its full opening in degrees.
    static TweenPtr DOColor(VolumetricLightBeam* beam, Color end, float duration);
    static TweenPtr DOSpotAngle(VolumetricLightBeam* beam, float end, float duration);
    // An interface rectangle's anchored position (the X and Y forms move one axis only) and
    // sizeDelta, in its parent's interface units; an image's fill amount (0..1).
    static TweenPtr DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
    static TweenPtr DOAnchorPosX(RectTransform* rt, float end, float duration);
    static TweenPtr DOAnchorPosY(RectTransform* rt, float end, float duration);
    static TweenPtr DOSizeDelta(RectTransform* rt, Vector2 end, float duration);
    static TweenPtr DOFillAmount(Image* image, float end, float duration);

    // An empty sequence, started like any tween.
    static SequencePtr Sequence();

    // Kills the tweens whose target is the object, the transform or the key (a material), with or
    // without completing them. Returns how many there were.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform* target, bool complete = false);
    static int KillKey(const void* key, bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform* target);
};
