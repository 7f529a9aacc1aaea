#pragma once
#include "platform/core/Vector3.h"

struct ControllerColliderHit;

// What both nuns do to a loose object their capsule walks into: a body at rest (slower than 0.3 m/s) is
// pushed along their forward direction (force 10 at the contact point); a pushable prop is told, so that
// it makes no noise. Interactable elements and bodies already moving are left alone.
namespace NunPush {
inline constexpr float kBelowSpeed = 0.3f;  // m/s
inline constexpr float kForce = 10.0f;
void OnContact(const ControllerColliderHit& hit, const Vector3& forward);
}  // namespace NunPush
