/*
 * Converts points between world, viewport and screen, with the viewport as the middle step: a
 * screen conversion applies the camera's rectangle and leaves the perspective to its viewport
 * counterpart. That perspective rests on the view's half extents at one metre ahead, scaled by
 * depth. A list shared by the cameras, filled by the constructor and emptied by the destructor,
 * serves the static lookups.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Screen.h"

namespace {
// Every camera that exists, in creation order.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { registry().push_back(this); }

Camera::~Camera() { std::erase(registry(), this); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

float Camera::pixelWidth() const { return static_cast<float>(Screen::width()) * std::clamp(rect.width, 0.0f, 1.0f); }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()) * std::clamp(rect.height, 0.0f, 1.0f); }

float Camera::aspect() const {
    float h = pixelHeight();
    // A rectangle without height gives a square view instead of a division by zero.
    return h > 0 ? pixelWidth() / h : 1.0f;
}

float Camera::HalfHeightAtOne() const { return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad); }
float Camera::HalfWidthAtOne() const { return HalfHeightAtOne() * aspect(); }

// The near distance is measured along forward, so it is divided by the cosine of the ray's angle
// to forward. With a 60 degree view and a near plane at 0.3, the ray through the top centre starts
// 0.3 / 0.866 = 0.346 along itself.
Ray Camera::ViewportPointToRay(const Vector3& p) const {
    const Transform& t = transform();
    Vector3 local{(p.x * 2 - 1) * HalfWidthAtOne(), (p.y * 2 - 1) * HalfHeightAtOne(), 1.0f};
    Vector3 dir = t.TransformDirection(local).normalized();
    // From the near plane, as a click reaches the world through the lens.
    return {t.position() + dir * (nearClipPlane / Vector3::Dot(dir, t.forward())), dir};
}

Ray Camera::ScreenPointToRay(const Vector3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    // Level with the camera the division by depth would blow up, so the point is reported at the
    // centre.
    if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
    // Behind the camera the negative depth mirrors x and y, so a caller must check z before using
    // them.
    return {(local.x / (local.z * HalfWidthAtOne()) + 1) * 0.5f, (local.y / (local.z * HalfHeightAtOne()) + 1) * 0.5f,
            local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    const Transform& t = transform();
    Vector3 local{(p.x * 2 - 1) * HalfWidthAtOne() * p.z, (p.y * 2 - 1) * HalfHeightAtOne() * p.z, p.z};
    return t.position() + t.TransformDirection(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    float w = pixelWidth(), h = pixelHeight();
    float left = rect.x * static_cast<float>(Screen::width()), bottom = rect.y * static_cast<float>(Screen::height());
    // With x and width both 0.5 on a 1920 pixel wide screen, pixel 1440 gives (1440 - 960) / 960 =
    // 0.5.
    return {w > 0 ? (p.x - left) / w : 0.0f, h > 0 ? (p.y - bottom) / h : 0.0f, p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    float left = rect.x * static_cast<float>(Screen::width()), bottom = rect.y * static_cast<float>(Screen::height());
    return {left + p.x * pixelWidth(), bottom + p.y * pixelHeight(), p.z};
}
