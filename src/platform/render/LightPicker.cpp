#include "platform/render/LightPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Light.h"

namespace {
// The lights in order of weight, at most `max`. `distanceTo` gives how far a local light is from the
// object (0 inside it), or a negative number when it cannot reach it at all.
template <typename DistanceTo>
std::vector<const Light*> PickBy(const std::vector<const Light*>& lights, int max, DistanceTo distanceTo) {
    struct Candidate {
        const Light* light;
        float weight;
    };
    std::vector<Candidate> found;
    for (const Light* l : lights) {
        float brightness = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
        if (brightness <= 0.0f) continue;
        if (l->type == LightType::Directional) {
            // Ahead of every local light, whatever its strength.
            found.push_back({l, 1e6f + brightness});
            continue;
        }
        if (l->range <= 0.0f) continue;
        const float distance = distanceTo(*l);
        if (distance < 0.0f || distance >= l->range) continue;
        float nearness = 1.0f - distance / l->range;
        found.push_back({l, brightness * nearness});
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    std::vector<const Light*> out;
    for (const Candidate& c : found) {
        if (static_cast<int>(out.size()) >= max) break;
        out.push_back(c.light);
    }
    return out;
}

// Whether a spot light's cone reaches a sphere: the angle from the cone's axis to the sphere's centre,
// less the angle the sphere spans, within half the cone.
bool ConeReaches(const Light& spot, const Vector3& centre, float radius) {
    const Vector3 toCentre = centre - spot.transform().position();
    const float distance = toCentre.magnitude();
    if (distance <= radius) return true;
    const float halfCone = std::clamp(spot.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    const float cosine = std::clamp(Vector3::Dot(toCentre / distance, spot.transform().forward().normalized()), -1.0f, 1.0f);
    return std::acos(cosine) - std::asin(radius / distance) <= halfCone;
}
// Whether the part of a spot light's ball of range that its cone takes in overlaps the box: that part
// reaches as far along each axis as the cone's edge nearest the axis allows.
bool SectorReaches(const Light& spot, const Vector3& boxMin, const Vector3& boxMax) {
    const Vector3 apex = spot.transform().position();
    const Vector3 along = spot.transform().forward().normalized();
    const float halfCone = std::clamp(spot.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    for (int axis = 0; axis < 3; ++axis) {
        const float a = axis == 0 ? along.x : (axis == 1 ? along.y : along.z);
        const float lo = axis == 0 ? boxMin.x : (axis == 1 ? boxMin.y : boxMin.z);
        const float hi = axis == 0 ? boxMax.x : (axis == 1 ? boxMax.y : boxMax.z);
        const float at = axis == 0 ? apex.x : (axis == 1 ? apex.y : apex.z);
        // How far the cone reaches towards +axis and towards -axis, per metre of range.
        auto reach = [&](float cosine) {
            const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) - halfCone;
            return angle <= 0.0f ? 1.0f : std::max(std::cos(angle), 0.0f);
        };
        if (at + spot.range * reach(a) < lo || at - spot.range * reach(-a) > hi) return false;
    }
    return true;
}
}  // namespace

std::vector<const Light*> LightPicker::Pick(const std::vector<const Light*>& lights, const Vector3& centre,
                                            float radius, int max) {
    return PickBy(lights, max, [&](const Light& l) {
        return std::max(Vector3::Distance(l.transform().position(), centre) - radius, 0.0f);
    });
}

std::vector<const Light*> LightPicker::PickForBox(const std::vector<const Light*>& lights, const Vector3& boxMin,
                                                  const Vector3& boxMax, int max,
                                                  const std::function<bool(const Light&)>& shines) {
    const Vector3 centre = (boxMin + boxMax) * 0.5f;
    const float radius = ((boxMax - boxMin) * 0.5f).magnitude();
    return PickBy(lights, max, [&](const Light& l) {
        const Vector3 p = l.transform().position();
        const Vector3 nearest{std::clamp(p.x, boxMin.x, boxMax.x), std::clamp(p.y, boxMin.y, boxMax.y),
                              std::clamp(p.z, boxMin.z, boxMax.z)};
        const float distance = Vector3::Distance(p, nearest);
        if (distance >= l.range) return -1.0f;
        if (l.type == LightType::Spot && !(ConeReaches(l, centre, radius) && SectorReaches(l, boxMin, boxMax))) return -1.0f;
        if (shines && !shines(l)) return -1.0f;
        return distance;
    });
}
