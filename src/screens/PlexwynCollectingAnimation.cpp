/*
 * Flies one coin from where it appears to a counter: a short random burst, a pause, then a
 * shrinking glide to the destination, after which the coin destroys itself. Initialize must come
 * first, as it stores the target, modes and controller that the coroutine launched by
 * StartAnimation reads. The timing uses unscaled time, so it also runs while the game's time is
 * stopped.
 */
#include "screens/PlexwynCollectingAnimation.h"

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/PlexwynCollectingController.h"

void PlexwynCollectingAnimation::Initialize(GameObject* destination, GameObject* parent, Vector3 localPosition,
                                            Vector3 localScale, PLAY_SOUND_MODE playSoundMode,
                                            EXPANSION_MODE expansionMode, PlexwynCollectingController* controller,
                                            bool isDark) {
    destination_ = destination;
    // The parent is set before the position, rotation and scale, which are all relative to it.
    if (parent) transform().SetParent(&parent->transform(), false);
    transform().localPosition = localPosition;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition = {localPosition.x, localPosition.y};
    transform().localRotation = Quaternion::Euler(0, 0, Random::Range(minZ, maxZ));
    transform().localScale = localScale;
    playSoundMode_ = playSoundMode;
    expansionMode_ = expansionMode;
    controller_ = controller;
    dark = isDark;
}

// The object is activated before the coroutine starts, since a coroutine needs an active object to
// run on.
void PlexwynCollectingAnimation::StartAnimation() {
    _animationRunning = true;
    gameObject()->SetActive(true);
    if (_image) _image->SetEnabled(true);
    StartCoroutine("CollectAnimation", CollectAnimation());
}

// Random values of 0..1 are centred on zero: r1 = 0.75 with horizontal = 40 gives 10 to the right.
// Going_Up ignores r2 and takes the full upward step.
Vector2 PlexwynCollectingAnimation::BurstDirection(EXPANSION_MODE mode, float r1, float r2, float horizontal, float up) {
    float dy = mode == EXPANSION_MODE::Going_Up ? up : (r2 - 0.5f) * up;
    return {(r1 - 0.5f) * horizontal, dy};
}

// Distance between the two centres in the parent's units. Screen y grows downwards, so it is
// subtracted the other way round. With a parent 1920 pixels and 1280 units wide, the ratio is 1.5,
// and a target 300 pixels right and 150 above gives {200, 100}. A zero width falls back to a ratio
// of 1.
Vector2 PlexwynCollectingAnimation::OffsetInParent(const RectTransform& parent, const RectTransform& destination) {
    const Rect& p = parent.screenRect();
    const Rect& d = destination.screenRect();
    Vector2 units = parent.size();
    float pixelsPerUnit = units.x > 0 && p.width > 0 ? p.width / units.x : 1.0f;
    return {((d.x + d.width / 2) - (p.x + p.width / 2)) / pixelsPerUnit,
            ((p.y + p.height / 2) - (d.y + d.height / 2)) / pixelsPerUnit};
}

Routine PlexwynCollectingAnimation::CollectAnimation() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    float t = 0, speed = 1;
    if (dark) {
        if (_image) _image->color = darkColor;
        if (rt) rt->sizeDelta = kDarkSize;
    }
    if (playSoundMode_ == PLAY_SOUND_MODE::Start_Beginning && controller_) controller_->PlayCollectingSound();
    float r1 = Random::value();
    float r2 = expansionMode_ == EXPANSION_MODE::Explosive ? Random::value() : 0.0f;
    Vector2 d = BurstDirection(expansionMode_, r1, r2, _moveHorizontalFactor, moveUpFactor);

    // The burst: quick at first, slowing as e^(-4 t).
    while (t < _expansionDuration) {
        t += Time::unscaledDeltaTime() * _animationSpeed;
        if (rt) {
            // Only the explosive burst slows down sideways; otherwise the horizontal step stays
            // constant while the vertical one fades.
            float sx = expansionMode_ == EXPANSION_MODE::Explosive ? speed : 1.0f;
            rt->anchoredPosition = rt->anchoredPosition + Vector2{d.x * sx, d.y * speed};
        }
        // Falls from 1 to about 0.14 halfway and 0.02 at the end.
        speed = std::exp(-4 * t / _expansionDuration);
        co_await NextFrame();
    }
    co_await WaitForSecondsRealtime(stopTime);

    // The flight to the counter.
    auto* parent = transform().parent() ? transform().parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
    auto* target = destination_ ? destination_->GetComponent<RectTransform>() : nullptr;
    if (rt && parent && target) {
        Tweens::DOAnchorPos(rt, OffsetInParent(*parent, *target), moveDuration)->SetEase(movementCurve)->SetUpdate(true);
        Tweens::DOScale(&transform(), transform().localScale * (1.0f / _scaleDiminutionFactor), moveDuration)
            ->SetEase(movementCurve)
            ->SetUpdate(true);
    }
    // Lasts as long as the tweens, so the coin is destroyed on arrival.
    co_await WaitForSecondsRealtime(moveDuration);

    Object::Destroy(gameObject());
    // Cleared so that a later OnDisable does not destroy the coin again.
    _animationRunning = false;
    if (_image) _image->SetEnabled(false);
    co_await NextFrame();
}

void PlexwynCollectingAnimation::OnDisable() {
    // A coin whose object is switched off (its screen went) does not come back.
    if (_animationRunning) Object::Destroy(gameObject());
    _animationRunning = false;
}
