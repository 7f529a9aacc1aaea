/*
 * Blends rotations for Tweener, whose eased fraction may leave [0, 1].
 */
#include "platform/tween/Tweener.h"

#include <cmath>

Quaternion tween_values::Lerp(const Quaternion& a, const Quaternion& b, float k) {
    return Quaternion::SlerpUnclamped(a, b, k);
}
