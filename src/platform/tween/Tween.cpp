/*
 * Keeps a tween's settings and clock and turns time into calls of ApplyAt, which the derived class
 * implements. The manager calls Advance, a sequence calls Goto directly, and Complete jumps
 * through the same Goto, so loops, yoyo and callbacks are handled in one place. time_ counts from
 * the start of the delay, and Startup runs once, when the delay has passed. Derived code and
 * callbacks may end the tween, so active_ is tested again after them; an ended tween is not
 * revived.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/EaseFormulas.h"

namespace {
// A step that passes over more loops than this only plays the ends of the last ones.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

Tween::Tween(float duration, Ease ease) : duration_(duration > 0 ? duration : 0), ease_(ease) {}

Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EasedFraction prefers a curve, so one left here would hide the new ease.
    curve_.reset();
    return shared_from_this();
}

TweenPtr Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    targetKey_ = target;
    // The token is shared, so its alive flag can still be read after the object is gone; the key
    // is just an address to compare.
    targetLife_ = target ? target->lifeToken() : nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Transform* target) {
    targetKey_ = target;
    // The life is the game object's but the key is the transform, so Kill has to be given the
    // transform's address.
    targetLife_ = target ? target->gameObject()->lifeToken() : nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetTargetKey(const void* key) {
    targetKey_ = key;
    // Otherwise the end of an earlier target would still end this tween.
    targetLife_.reset();
    return shared_from_this();
}

TweenPtr Tween::OnComplete(TweenCallback fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(TweenCallback fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}

void Tween::Kill(bool complete) {
    if (!active_ || parent_) return;
    // An endless tween returns from Complete unchanged, and the next line ends it where it is.
    if (complete) Complete();
    EndQuietly();
}

void Tween::Complete() {
    if (!active_ || parent_ || EffectiveLoops() < 0) return;
    // Checked before the jump, which would write to the destroyed object.
    if (TargetLost()) {
        EndQuietly();
        return;
    }
    auto self = shared_from_this();  // a callback may drop the last other handle
    Goto(TimelineLength());
    EndQuietly();
}

void Tween::Pause() { playing_ = false; }

void Tween::Play() { playing_ = true; }

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    int loops = EffectiveLoops();
    return loops < 0 ? -1.0f : duration_ * static_cast<float>(loops);
}

float Tween::Elapsed() const { return static_cast<float>(time_ > delay_ ? time_ - delay_ : 0.0); }

int Tween::CompletedLoops() const {
    int loops = EffectiveLoops();
    // Avoids a division by zero: a tween without length has played either none of its loops or all
    // of them.
    if (duration_ <= 0) return completed_ ? loops : 0;
    int n = static_cast<int>(std::floor(Elapsed() / duration_));
    return loops >= 0 && n > loops ? loops : n;
}

float Tween::EasedFraction(float time) const {
    // A tween without length stands at its end value as soon as it is applied.
    if (duration_ <= 0) return 1.0f;
    float p = time / duration_;
    if (curve_) {
        // A curve's own end values are used as they are, so unlike an ease it need not start at 0
        // or finish at 1.
        if (p <= 0.0f) return curve_->Evaluate(0.0f);
        if (p >= 1.0f) return curve_->Evaluate(1.0f);
        return curve_->Evaluate(p);
    }
    return EaseFormulas::Evaluate(ease_, p);
}

bool Tween::TargetLost() const { return targetLife_ && !targetLife_->alive; }

int Tween::EffectiveLoops() const {
    if (loops_ < 0) return parent_ ? 1 : -1;
    return loops_;
}

float Tween::MirrorTime(float time, int loop) const {
    // Odd loops run backwards: 0.5 s into loop 1 of a 2 s yoyo becomes 1.5.
    return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - time : time;
}

double Tween::TimelineLength() const {
    int loops = EffectiveLoops();
    // Infinity lets Goto clamp to the length without a special case for endless tweens.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(duration_) * loops;
}

bool Tween::Goto(double time) {
    double length = TimelineLength();
    // A sequence has not reached this entry yet.
    if (time < 0 && !started_) return false;
    if (time < 0) time = 0;
    if (time > length) time = length;
    // Asking for the same time again applies nothing and runs no callbacks, as when a sequence has
    // passed an entry's end.
    if (started_ && time == time_) return time >= length;

    if (time < delay_) {
        bool wasPlaying = time_ > delay_;
        time_ = time;
        // Going back into the delay (a sequence playing backwards) shows the start values again.
        if (started_ && wasPlaying) {
            loop_ = 0;
            ApplyAt(0, 0);
        }
        return false;
    }
    time_ = time;
    if (!started_) {
        started_ = true;
        Startup();
        // Startup may have ended the tween.
        if (!active_) return false;
    }

    // With a delay of 0.5, a duration of 2 and 3 loops, time 5 gives played = 4.5, so loop 2 at
    // 0.5 s; from 6.5 on it is finished.
    double played = time - delay_;
    int loops = EffectiveLoops();
    bool finished = false;
    int loop = 0;
    float at = duration_;
    if (loops >= 0 && played >= static_cast<double>(duration_) * loops) {
        finished = true;
        // at stays at the full duration, so the last step lands exactly on the end. For a yoyo of
        // two loops the mirror turns that into 0, the start value.
        loop = loops - 1;
    } else if (duration_ > 0) {
        loop = static_cast<int>(std::floor(played / duration_));
        at = static_cast<float>(played - static_cast<double>(duration_) * loop);
    }
    // Loops passed over in this step are played to their ends first, so a sequence runs their callbacks.
    for (int k = std::max(loop_, loop - kMaxLoopsPerStep); k < loop; ++k) {
        ApplyAt(MirrorTime(duration_, k), k);
        if (!active_) return false;
    }
    loop_ = loop;
    ApplyAt(MirrorTime(at, loop), loop);
    if (!active_) return false;
    if (onUpdate_) {
        // A copy, so the callback may replace onUpdate_ while it runs.
        TweenCallback fn = onUpdate_;
        fn();
        if (!active_) return false;
    }
    if (finished && !completed_) {
        // Set before the call, so OnComplete runs once until a rewind or a sequence's new loop
        // clears the flag.
        completed_ = true;
        TweenCallback fn = onComplete_;
        if (fn) fn();
    }
    return finished;
}

void Tween::Rewind() {
    bool wasStarted = started_;
    time_ = 0;
    loop_ = 0;
    completed_ = false;
    // started_ stays true, so Startup is not run again and the start values first read are kept. A
    // tween that never started has no values to restore.
    if (wasStarted) RewindValues();
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_) return;
    if (TargetLost()) {
        EndQuietly();
        return;
    }
    auto self = shared_from_this();
    if (Goto(time_ + dt)) EndQuietly();
}

void Tween::EndQuietly() {
    if (!active_) return;
    // Cleared before OnKilled, so a nested call returns at once and OnKilled runs a single time.
    active_ = false;
    OnKilled();
}
