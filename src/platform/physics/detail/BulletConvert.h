/*
 * Copies vectors, quaternions and poses component by component between the platform's types and
 * Bullet's, with no change of axes or units.
 */
#pragma once
// Private to src/platform/physics: our math types to Bullet's and back.
#include <LinearMath/btTransform.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// btTransform takes the rotation first, the reverse of this function's order.
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
