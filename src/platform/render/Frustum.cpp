/*
 * Builds six inward-facing planes from a camera's pose and lens, then tests spheres against them;
 * the planes are a snapshot, so a camera that moves needs a new one.
 */
#include "platform/render/Frustum.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"

Frustum Frustum::Of(const Camera& camera) {
    Frustum f;
    const Transform& t = camera.transform();
    Vector3 eye = t.position(), fwd = t.forward().normalized(), right = t.right().normalized(), up = t.up().normalized();
    float halfV = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
    float halfH = std::atan(std::tan(halfV) * camera.aspect());
    auto side = [&](const Vector3& axis, float half, float sign) {
        // The side plane's inward normal leans from the axis towards the view direction.
        Vector3 n = (fwd * std::sin(half) - axis * (sign * std::cos(half))).normalized();
        // The side planes all pass through the eye, which fixes their offset.
        return Plane{n, -Vector3::Dot(n, eye)};
    };
    f.planes_[0] = side(right, halfH, 1);
    f.planes_[1] = side(right, halfH, -1);
    f.planes_[2] = side(up, halfV, 1);
    f.planes_[3] = side(up, halfV, -1);
    f.planes_[4] = {fwd, -Vector3::Dot(fwd, eye + fwd * camera.nearClipPlane)};
    // The far plane faces back towards the eye, hence both signs are the reverse of the near
    // plane's.
    f.planes_[5] = {-fwd, Vector3::Dot(fwd, eye + fwd * camera.farClipPlane)};
    return f;
}

bool Frustum::Intersects(const Vector3& centre, float radius) const {
    // A sphere outside near a corner can still pass, but one that reaches into the view is not
    // rejected.
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, centre) + p.offset < -radius) return false;
    return true;
}
