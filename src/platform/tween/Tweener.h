#pragma once
#include <functional>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

// The arithmetic of tweened values: k is the eased fraction, outside [0, 1] for overshooting eases
// and for incremental loops.
namespace tween_values {
inline float Lerp(float a, float b, float k) { return a + (b - a) * k; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float k) { return Vector3::LerpUnclamped(a, b, k); }
inline Color Lerp(const Color& a, const Color& b, float k) {
    return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}
// Spherical, the short way, not clamped.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float k);

inline float Add(float a, float b) { return a + b; }
inline Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// A relative rotation turns further from the start.
inline Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
}  // namespace tween_values

// A tween of one value read by a getter and written by a setter: the start value is read when the
// tween starts (after its delay), then the setter gets the value between start and end at each step.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Works out the end value from the start value when the tween starts.
    using EndFromStart = std::function<T(const T&)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    Tweener(Getter getter, Setter setter, EndFromStart endFromStart, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)),
          endFromStart_(std::move(endFromStart)) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Startup() override {
        start_ = getter_();
        if (endFromStart_) end_ = endFromStart_(start_);
        else if (isRelative()) end_ = tween_values::Add(start_, end_);
    }
    void ApplyAt(float time, int loop) override {
        float k = EasedFraction(time);
        if (loopType_ == LoopType::Incremental) k += static_cast<float>(loop);
        if (k == 0.0f) setter_(start_);
        else if (k == 1.0f) setter_(end_);
        else setter_(tween_values::Lerp(start_, end_, k));
    }

private:
    Getter getter_;
    Setter setter_;
    EndFromStart endFromStart_;
    T start_{};
    T end_{};
};
