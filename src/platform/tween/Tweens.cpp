/*
 * Builds tweens and hands them to the current tween manager. A factory that takes a target gives
 * an ended tween when it is null; otherwise it wraps the property in a getter and a setter, or
 * makes a shake or a jump, and sets the target before launching. Start values are read in Startup,
 * not at the call, and ApplyAt works from those and the time, so nothing adds up from step to
 * step. Kills and queries go to the same manager.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/VolumetricLightBeam.h"
#include "platform/tween/EaseFormulas.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Gives back a non-null handle with or without a manager. The concrete type is kept, which lets
// Sequence() return a SequencePtr.
template <class T>
std::shared_ptr<T> launch(std::shared_ptr<T> tween) {
    if (TweenManager* m = TweenManager::Current()) {
        m->Add(tween);
    } else {
        Log::Error("Tweens", "no tween manager is registered on the engine: the tween does not run");
        tween->Kill();
    }
    return tween;
}

// What a factory gives for a missing target: a handle that takes settings and never runs.
TweenPtr ended() {
    // The getter and setter do nothing and no manager gets the tween, so callers can chain
    // settings without a null check.
    auto t = std::make_shared<Tweener<float>>([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
    t->Kill();
    return t;
}

// Starts a tween of a target that the caller has checked.
template <class Target, class T>
TweenPtr launchOn(Target* target, std::shared_ptr<T> tween) {
    tween->SetTarget(target);
    return launch(std::move(tween));
}

// T comes first so that callers name only the value type; with T fixed, plain lambdas convert to
// std::function. They may capture a null target, as the check returns before anything calls them.
template <class T, class Target>
TweenPtr valueTween(Target* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    if (!target) return ended();
    return launchOn(target, std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, duration));
}


TweenPtr axisTween(Transform* t, bool local, int axis, float end, float duration) {
    if (!t) return ended();
    auto get = [t, local, axis] {
        Vector3 p = local ? t->localPosition : t->position();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [t, local, axis](float v) {
        // The whole vector is read afresh at each step, so tweens of different axes can run
        // together: at (3, 5, 0), writing 4 to x gives (4, 5, 0) and keeps the y another tween has
        // set.
        Vector3 p = local ? t->localPosition : t->position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        if (local) t->localPosition = p;
        else t->SetPosition(p);
    };
    return valueTween<float>(t, get, set, end, duration);
}

// The mode picks what is interpolated. From 0 to 270 degrees about one axis, FastBeyond360 counts
// up through all 270, while the quaternion branch turns 90 degrees the other way.
TweenPtr rotateTween(Transform* t, bool local, Vector3 endEuler, float duration, RotateMode mode) {
    if (!t) return ended();
    if (mode == RotateMode::FastBeyond360) {
        // The angles themselves are tweened, so every degree of the difference is turned through.
        auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
        auto set = [t, local](Vector3 e) {
            if (local) t->SetLocalEulerAngles(e);
            else t->SetEulerAngles(e);
        };
        return valueTween<Vector3>(t, get, set, endEuler, duration);
    }
    auto get = [t, local] { return local ? t->localRotation : t->rotation(); };
    auto set = [t, local](Quaternion q) {
        if (local) t->localRotation = q;
        else t->SetRotation(q);
    };
    // Euler() reduces the end to an orientation, so whole turns are lost: 360 degrees ends where 0
    // does.
    return valueTween<Quaternion>(t, get, set, Quaternion::Euler(endEuler), duration);
}

// A shake: a row of random offsets, each the far side of the last, played one after another and
// ending on no offset at all.
class ShakeTween : public Tween {
public:
    // Linear passes the time on unbent, since each move has its own easing in ApplyAt. A
    // randomness of 180 already allows a turn to any direction.
    ShakeTween(Transform* t, bool rotation, float duration, Vector3 strength, int vibrato, float randomness,
               bool fadeOut)
        : Tween(duration, Ease::Linear), t_(t), rotation_(rotation), strength_(strength), vibrato_(vibrato),
          randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {}

protected:
    // Works out all the points before the first step, so ApplyAt draws no random numbers and gives
    // the same offset for the same time.
    void Startup() override {
        startPosition_ = t_->localPosition;
        startRotation_ = t_->localRotation;
        // Two points are the least: one with an offset and the last at rest. A vibrato of 10 over
        // 0.5 seconds gives 5.
        int n = std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration_));
        // Later moves last longer, as a shake settles.
        float weights = n * (n + 1) / 2.0f;
        // Move i takes (i + 1) / weights of the duration. For n = 4 the weights add up to 10, so 1
        // second splits into 0.1, 0.2, 0.3 and 0.4.
        float at = 0;
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < n; ++i) {
            at += duration_ * static_cast<float>(i + 1) / weights;
            Vector3 offset = Vector3::zero();
            if (i < n - 1) {
                // The opposite of the last direction, give or take randomness: after 30 degrees,
                // with randomness 90, the next lies between -240 and -60.
                if (i > 0) angle = angle - 180.0f + Random::Range(-randomness_, randomness_);
                Vector3 dir(std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad), 0.0f);
                // Until here the direction lies in the XY plane; this turn gives it depth, so that
                // strength_.z counts. With randomness 0 it stays flat.
                dir = Quaternion::AngleAxis(Random::Range(-randomness_, randomness_), Vector3::up()) * dir;
                // For n = 4 the three offset points get 1, 0.75 and 0.5; the last point is zero
                // without any fade.
                float fade = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
                offset = Vector3::Scale(dir, strength_) * fade;
            }
            // The last end is the duration itself, as the summed fractions may miss it by a
            // rounding error.
            points_.push_back({i == n - 1 ? duration_ : at, offset});
        }
    }
    // Finds the move covering the eased time and blends from the previous point's offset to its
    // own. With ends at 0.1, 0.3, 0.6 and 1, time 0.2 falls halfway into the second move.
    void ApplyAt(float time, int) override {
        float at = EasedFraction(time) * duration_;
        Vector3 from = Vector3::zero(), offset = Vector3::zero();
        float segmentStart = 0;
        for (const Point& p : points_) {
            // The last point also takes times past its end, which an overshooting ease can give;
            // Clamp01 then holds its offset.
            if (at <= p.end || &p == &points_.back()) {
                float span = p.end - segmentStart;
                float f = span > 0 ? Mathf::Clamp01((at - segmentStart) / span) : 1.0f;
                offset = tween_values::Lerp(from, p.offset, EaseFormulas::Evaluate(Ease::OutQuad, f));
                break;
            }
            from = p.offset;
            segmentStart = p.end;
        }
        // Applied to the stored start pose, not the current one, so offsets do not pile up.
        // Multiplying on the right turns about the object's own axes.
        if (rotation_) t_->localRotation = startRotation_ * Quaternion::Euler(offset);
        else t_->localPosition = startPosition_ + offset;
    }

private:
    struct Point {
        float end;  // seconds into the shake at which the offset is reached
        Vector3 offset;
    };
    Transform* t_;
    bool rotation_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vector3 startPosition_;
    Quaternion startRotation_;
    std::vector<Point> points_;
};

// A move along the straight line to the end point, with hops above it at an even pace.
class JumpTween : public Tween {
public:
    // With 0 jumps the phase would stay 0 and the path flat, so one hop is the least.
    JumpTween(Transform* t, Vector3 end, float power, int jumps, float duration)
        : Tween(duration), t_(t), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

protected:
    void Startup() override {
        start_ = t_->position();
        // Read here and not in the constructor, because callers can mark the tween relative only
        // once they hold it.
        if (isRelative()) end_ = start_ + end_;
    }
    // The eased fraction moves the point along the line while the plain time drives the hops, so
    // an ease leaves the hops equally long.
    void ApplyAt(float time, int) override {
        float e = EasedFraction(time);
        Vector3 p = e == 1.0f ? end_ : tween_values::Lerp(start_, end_, e);
        float progress = duration_ > 0 ? Mathf::Clamp01(time / duration_) : 1.0f;
        float hops = progress * static_cast<float>(jumps_);
        // The fraction of the current hop. With 2 jumps in 1 second, time 0.75 gives hops 1.5 and
        // phase 0.5, where 4 * 0.5 * 0.5 = 1 lifts by the full power_; phase 0 lifts by nothing.
        float phase = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
        p.y += power_ * 4.0f * phase * (1.0f - phase);
        t_->SetPosition(p);
    }

private:
    Transform* t_;
    Vector3 start_, end_;
    float power_;
    int jumps_;
};

}  // namespace

// The overloads of To set no target, so a kill by target misses the tween until the caller sets
// one. What the setter captures must stay alive until the tween ends.
TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return launch(std::make_shared<Tweener<float>>(std::move(getter), std::move(setter), end, duration));
}

TweenPtr Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration) {
    return launch(std::make_shared<Tweener<Vector3>>(std::move(getter), std::move(setter), end, duration));
}

TweenPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return launch(std::make_shared<Tweener<Color>>(std::move(getter), std::move(setter), end, duration));
}

TweenPtr Tweens::DOMove(Transform* t, Vector3 end, float duration) {
    return valueTween<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration);
}

TweenPtr Tweens::DOMoveX(Transform* t, float end, float duration) { return axisTween(t, false, 0, end, duration); }
TweenPtr Tweens::DOMoveY(Transform* t, float end, float duration) { return axisTween(t, false, 1, end, duration); }
TweenPtr Tweens::DOMoveZ(Transform* t, float end, float duration) { return axisTween(t, false, 2, end, duration); }

TweenPtr Tweens::DOLocalMove(Transform* t, Vector3 end, float duration) {
    return valueTween<Vector3>(
        t, [t] { return t->localPosition; }, [t](Vector3 p) { t->localPosition = p; }, end, duration);
}

TweenPtr Tweens::DOLocalMoveX(Transform* t, float end, float duration) { return axisTween(t, true, 0, end, duration); }
TweenPtr Tweens::DOLocalMoveY(Transform* t, float end, float duration) { return axisTween(t, true, 1, end, duration); }
TweenPtr Tweens::DOLocalMoveZ(Transform* t, float end, float duration) { return axisTween(t, true, 2, end, duration); }

TweenPtr Tweens::DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return rotateTween(t, false, endEuler, duration, mode);
}

TweenPtr Tweens::DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return rotateTween(t, true, endEuler, duration, mode);
}

TweenPtr Tweens::DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    return valueTween<Quaternion>(
        t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration);
}

TweenPtr Tweens::DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    return valueTween<Quaternion>(
        t, [t] { return t->localRotation; }, [t](Quaternion q) { t->localRotation = q; }, end, duration);
}

TweenPtr Tweens::DOLookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up) {
    if (!t) return ended();
    // Runs when the tween starts, so the direction is taken from where the transform is then.
    // Within 1e-5 units of the point there is no usable direction, and the start rotation becomes
    // the end.
    auto facing = [t, worldPoint, up](const Quaternion& start) {
        Vector3 d = worldPoint - t->position();
        return d.sqrMagnitude() < 1e-10f ? start : Quaternion::LookRotation(d, up);
    };
    // Tweener::Startup prefers an end worked out from the start, so marking this tween relative
    // does not change its end.
    return launchOn(t, std::make_shared<Tweener<Quaternion>>(
                           [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                           Tweener<Quaternion>::EndFromStart(facing), duration));
}

TweenPtr Tweens::DOScale(Transform* t, Vector3 end, float duration) {
    return valueTween<Vector3>(
        t, [t] { return t->localScale; }, [t](Vector3 s) { t->localScale = s; }, end, duration);
}

// Each axis runs from its own start to the common end, so an uneven scale evens out only at the
// end.
TweenPtr Tweens::DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3(end, end, end), duration); }

TweenPtr Tweens::DOJump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    if (!t) return ended();
    return launchOn(t, std::make_shared<JumpTween>(t, end, power, jumps, duration));
}

TweenPtr Tweens::DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    if (!t) return ended();
    return launchOn(t, std::make_shared<ShakeTween>(t, false, duration, strength, vibrato, randomness, fadeOut));
}

TweenPtr Tweens::DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    if (!t) return ended();
    return launchOn(t, std::make_shared<ShakeTween>(t, true, duration, strength, vibrato, randomness, fadeOut));
}

// Touches the alpha alone, while DOColor writes all four channels: with both on one graphic, the
// later write in a step decides the alpha.
TweenPtr Tweens::DOFade(Graphic* g, float endAlpha, float duration) {
    return valueTween<float>(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

TweenPtr Tweens::DOColor(Graphic* g, Color end, float duration) {
    return valueTween<Color>(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

TweenPtr Tweens::DOColor(const std::shared_ptr<Material>& m, Color end, float duration) {
    if (!m) return ended();
    // The tween holds the material while it runs: it is no engine object, and may have no other holder.
    auto tween = std::make_shared<Tweener<Color>>([m] { return m->color; }, [m](Color c) { m->color = c; }, end, duration);
    // The raw address is the key. The captured pointers keep the material alive, so no other
    // material can take that address while the tween exists.
    tween->SetTargetKey(m.get());
    return launch(std::move(tween));
}

TweenPtr Tweens::DOColor(VolumetricLightBeam* beam, Color end, float duration) {
    return valueTween<Color>(beam, [beam] { return beam->color; }, [beam](Color c) { beam->color = c; }, end, duration);
}

TweenPtr Tweens::DOSpotAngle(VolumetricLightBeam* beam, float end, float duration) {
    return valueTween<float>(
        beam, [beam] { return beam->spotAngle; }, [beam](float a) { beam->spotAngle = a; }, end, duration);
}

TweenPtr Tweens::DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return valueTween<float>(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

// Carried as a Vector3 with z = 0, since tween_values has no Vector2 overloads; z is dropped on
// writing.
TweenPtr Tweens::DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
    return valueTween<Vector3>(
        rt, [rt] { return Vector3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0); },
        [rt](Vector3 p) { rt->anchoredPosition = {p.x, p.y}; }, Vector3(end.x, end.y, 0), duration);
}

TweenPtr Tweens::DOAnchorPosX(RectTransform* rt, float end, float duration) {
    return valueTween<float>(
        rt, [rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; }, end, duration);
}

TweenPtr Tweens::DOAnchorPosY(RectTransform* rt, float end, float duration) {
    return valueTween<float>(
        rt, [rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, end, duration);
}

TweenPtr Tweens::DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
    return valueTween<Vector3>(
        rt, [rt] { return Vector3(rt->sizeDelta.x, rt->sizeDelta.y, 0); },
        [rt](Vector3 s) { rt->sizeDelta = {s.x, s.y}; }, Vector3(end.x, end.y, 0), duration);
}

TweenPtr Tweens::DOFillAmount(Image* image, float end, float duration) {
    return valueTween<float>(
        image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, end, duration);
}

// The leading :: names the class, as the bare name inside Tweens is this function.
SequencePtr Tweens::Sequence() { return launch(std::make_shared<::Sequence>()); }

int Tweens::Kill(const Object* target, bool complete) { return KillKey(target, complete); }

int Tweens::Kill(const Transform* target, bool complete) { return KillKey(target, complete); }

// Without a manager there is nothing registered to kill, so the count is 0.
int Tweens::KillKey(const void* key, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTweensOf(key, complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target);
}

bool Tweens::IsTweening(const Transform* target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target);
}
