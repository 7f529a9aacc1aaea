#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/animation/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class Object;
class Sequence;
class Transform;
struct LifeToken;
class Tween;

using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

// A running animation of some value over time, as the factories of Tweens make it. The handle is
// shared: the tween manager (or the sequence it was put in) holds it until it ends, and callers may
// keep it to change, complete or kill it. Settings are changed before the tween starts, in the frame
// that made it; each setter returns the handle, so they chain:
//
//   Tweens::DOLocalMoveY(button, -5.3f, 0.15f)->SetEase(Ease::Linear)->OnComplete([self] { ... });
//
// Time runs in seconds of scaled game time (frozen while the time scale is 0) unless SetUpdate(true)
// asks for real time. A tween with a target object dies quietly (no callbacks) when the object is
// destroyed. A routine may co_await a TweenPtr: it resumes once the tween has ended or was killed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    // The curve maps the progress 0..1 to the fraction of the way; it replaces the ease.
    TweenPtr SetEase(AnimationCurve curve);
    // Seconds before the first loop starts; the start value is read when the delay is over.
    TweenPtr SetDelay(float seconds);
    // loops: how many times it plays (-1 for ever; 0 counts as 1).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on real time, also while the time scale is 0.
    TweenPtr SetUpdate(bool unscaledTime);
    // The end value is taken as a change added to the start value.
    TweenPtr SetRelative(bool relative = true);
    // What Tweens::Kill finds the tween by. An object also ends the tween when it is destroyed.
    TweenPtr SetTarget(const Object* target);
    TweenPtr SetTarget(const Transform* target);
    // A key that is no engine object (a material): found by Kill, never ends the tween by itself.
    TweenPtr SetTargetKey(const void* key);
    // After the last loop's last step.
    TweenPtr OnComplete(TweenCallback fn);
    // After every step that moved the value.
    TweenPtr OnUpdate(TweenCallback fn);

    // Ends the tween where it is; with complete true it first jumps to its end and runs OnComplete
    // (a tween looping for ever just ends).
    void Kill(bool complete = false);
    // Jumps to the end, runs OnComplete and ends. Does nothing to a tween that loops for ever, or to
    // one inside a sequence (the sequence drives it).
    void Complete();
    void Pause();
    void Play();

    // Not yet ended, killed or completed.
    bool IsActive() const { return active_; }
    // Active and not paused (the delay counts as playing).
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return completed_; }
    bool isDone() const { return !active_; }

    // Seconds of one loop, or of every loop (-1 for ever); delays not counted.
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay.
    float Elapsed() const;
    int CompletedLoops() const;
    const void* target() const { return targetKey_; }
    bool isUnscaled() const { return unscaled_; }
    bool isRelative() const { return relative_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }

protected:
    explicit Tween(float duration, Ease ease = kDefaultEase);

    // Once, when the delay is over: read start values.
    virtual void Startup() {}
    // Sets the animated value for `time` seconds into loop `loop` (0 first); for a yoyo's backward
    // loops time already runs from the end back to 0.
    virtual void ApplyAt(float time, int loop) = 0;
    // The eased fraction at `time` seconds into a loop.
    float EasedFraction(float time) const;
    virtual void OnKilled() {}
    // Back to the start values after a start, without callbacks (a sequence's next loop).
    virtual void RewindValues() { ApplyAt(0, 0); }
    // The target died, so no value may be touched.
    bool TargetLost() const;

    float duration_;
    LoopType loopType_ = LoopType::Restart;

private:
    friend class TweenManager;
    friend class Sequence;

    // The tween's whole timeline, delay included: played once unless it loops for ever outside a
    // sequence.
    double TimelineLength() const;
    // Goes to `time` seconds into the timeline (the delay included), applying the value and running
    // the callbacks that are passed. Returns true when the timeline has reached its end.
    bool Goto(double time);
    // Used by a sequence that starts one of its loops again.
    void Rewind();
    void Advance(float dt);
    void EndQuietly();
    // Loops played: -1 for ever; a tween inside a sequence plays a loop-for-ever setting once.
    int EffectiveLoops() const;
    float MirrorTime(float time, int loop) const;

    float delay_ = 0;
    int loops_ = 1;
    Ease ease_;
    std::optional<AnimationCurve> curve_;
    bool unscaled_ = false;
    bool relative_ = false;
    const void* targetKey_ = nullptr;
    std::shared_ptr<LifeToken> targetLife_;
    TweenCallback onComplete_, onUpdate_;

    Sequence* parent_ = nullptr;  // the sequence that owns and drives this tween
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    double time_ = 0;  // in the timeline, delay included
    int loop_ = 0;     // the loop last applied
};
