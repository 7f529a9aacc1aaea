#pragma once
// Private to src/platform/physics: where a collider's shape sits in the world, shared by the colliders' closest
// points and the world's shapes.
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class Collider;

// The world-space pose of a box, sphere or capsule's centre: the object's pose moved by the scaled `center`.
void CenterPose(const Collider& c, const Vector3& center, Vector3& pos, Quaternion& rot);
Vector3 AbsScale(const Collider& c);
// The nearest point to `p` of the capsule of radius `r` around segment a-b (`p` itself when inside).
Vector3 ClosestPointOnCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& p);
