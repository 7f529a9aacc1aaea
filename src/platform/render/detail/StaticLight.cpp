#include "platform/render/detail/StaticLight.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <limits>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kLift = 0.02f;        // metres: a ray leaves a surface this far in front of it
constexpr float kShortOfLamp = 0.05f; // metres: and stops this far short of the lamp
constexpr float kMoved = 0.02f;       // metres: a lamp or an object farther than this from where it was has moved
constexpr unsigned kForgetAfter = 300;  // frames: an object's entry unused this long is dropped
constexpr float kFaint = 0.002f;      // a share of a lamp's light too faint to show (under 1/255 at intensity 2)

Vector3 V(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 G(const Vector3& v) { return {v.x, v.y, v.z}; }

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::dot(a - b, a - b) <= kMoved * kMoved; }
}  // namespace

StaticLight::Lamp::Lamp(const Light& l)
    : type(l.type), position(G(l.transform().position())), forward(glm::normalize(G(l.transform().forward()))),
      range(l.range), spotAngle(l.spotAngle) {}

float StaticLight::Falloff(const Lamp& l, const glm::vec3& point) {
    if (l.type == LightType::Directional) return 0.0f;
    const glm::vec3 d = l.position - point;
    const float range = std::max(l.range, 0.001f);
    const float rr = glm::dot(d, d) / (range * range);
    if (rr >= 1.0f) return 0.0f;
    const float edge = 1.0f - rr;
    float reach = edge * edge / (1.0f + 8.0f * rr);
    if (l.type == LightType::Spot) {
        const float length = std::sqrt(std::max(glm::dot(d, d), 1e-8f));
        const float c = glm::dot(-d / length, l.forward);
        const float outer = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
        const float inner = outer + (1.0f - outer) * 0.25f;
        const float t = std::clamp((c - outer) / std::max(inner - outer, 1e-6f), 0.0f, 1.0f);
        reach *= t * t * (3.0f - 2.0f * t);
    }
    return reach;
}

float StaticLight::Reach(const Lamp& l, const glm::vec3& point, const glm::vec3& normal) {
    const glm::vec3 d = l.position - point;
    const float facing = glm::dot(normal, d);
    if (facing <= 0.0f) return 0.0f;
    const float reach = Falloff(l, point);
    if (reach <= 0.0f) return 0.0f;
    return reach * facing / std::sqrt(std::max(glm::dot(d, d), 1e-8f));
}

bool StaticLight::InRange(const Lamp& l, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 nearest = glm::clamp(l.position, lo, hi);
    return glm::dot(nearest - l.position, nearest - l.position) < l.range * l.range;
}

glm::vec3 StaticLight::ColourOf(const Light& l) { return glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity; }

bool StaticLight::SamePlace(const Baked& b, const Light& l) {
    const Lamp now(l);
    return b.lamp.type == now.type && Near(b.lamp.position, now.position) && b.lamp.range == now.range &&
           (now.type != LightType::Spot || (b.lamp.spotAngle == now.spotAngle && glm::dot(b.lamp.forward, now.forward) > 0.9999f));
}

bool StaticLight::Blocked(const glm::vec3& from, const glm::vec3& to) const {
    return Physics::LinecastAny(V(from), V(to), solid_, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
}

bool StaticLight::FloorBelow(const glm::vec3& p, float depth, float& height) const {
    bool found = false;
    for (const RaycastHit& hit :
         Physics::RaycastAll(V(p), Vector3::down(), depth, Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        if (hit.collider && solid_(*hit.collider) && hit.normal.y > 0.5f && (!found || hit.point.y > height)) {
            height = hit.point.y;
            found = true;
        }
    return found;
}

void StaticLight::Touch(Baked& b, uint32_t part, const std::vector<glm::vec3>& positions,
                        const std::vector<glm::vec3>& normals) {
    const Lamp& lamp = b.lamp;
    // Only a part within the lamp's range.
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!InRange(lamp, lo, hi)) return;
    std::vector<glm::vec3>& colours = parts_[part];
    // A merged surface repeats each corner once per triangle that meets there: one ray serves them all.
    std::unordered_map<uint64_t, float> known;
    auto key = [](const glm::vec3& p, const glm::vec3& n) {
        auto q = [](float v, float step) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v / step)) & 0x1fff); };
        return q(p.x, 0.01f) | q(p.y, 0.01f) << 13 | q(p.z, 0.01f) << 26 | q(n.x, 0.1f) << 39 | q(n.y, 0.1f) << 47 |
               q(n.z, 0.1f) << 55;
    };
    for (uint32_t i = 0; i < positions.size(); ++i) {
        const float reach = Reach(lamp, positions[i], normals[i]);
        if (reach <= kFaint) continue;
        const uint64_t k = key(positions[i], normals[i]);
        auto it = known.find(k);
        if (it == known.end()) {
            // A corner that lies inside a wall gets what the surface around it gets. Under a floor or a
            // ceiling running on under a wall that is the dark, or the lamp's light would reach round the
            // wall's foot into the next room: the ray goes from the lamp to the corner, meeting the wall's
            // front. Where a wall runs on into another, it is the light on its side that shows: the ray
            // goes from the corner to the lamp, out through the other wall's back, which stops nothing.
            const glm::vec3 surface = positions[i] + normals[i] * kLift;
            const glm::vec3 toLamp = lamp.position - surface;
            const float length = std::sqrt(glm::dot(toLamp, toLamp));
            const glm::vec3 nearLamp = length > kShortOfLamp ? lamp.position - toLamp / length * kShortOfLamp : surface;
            const bool level = std::fabs(normals[i].y) > 0.7f;
            it = known.emplace(k, (level ? Blocked(nearLamp, surface) : Blocked(surface, nearLamp)) ? 0.0f : reach).first;
        }
        if (it->second <= 0.0f) continue;
        b.touches.push_back({part, i, it->second});
        colours[i] += b.applied * it->second;
    }
}

int StaticLight::Bake(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                      const std::vector<const Light*>& lights) {
    const auto part = static_cast<uint32_t>(parts_.size());
    parts_.emplace_back(positions.size(), glm::vec3(0.0f));
    live_.push_back(1);
    for (const Light* l : lights) {
        if (!Bakes(*l) || baked_.contains(l) || Released(l)) continue;
        Baked b{Ref<Light>(const_cast<Light*>(l)), Lamp(*l), ColourOf(*l), {}};
        baked_.emplace(l, std::move(b));
    }
    for (auto& [light, b] : baked_) Touch(b, part, positions, normals);
    return static_cast<int>(part);
}

void StaticLight::Forget(int part) {
    const auto p = static_cast<size_t>(part);
    if (p >= parts_.size()) return;
    live_[p] = 0;
    parts_[p] = {};
    for (auto& [light, b] : baked_)
        std::erase_if(b.touches, [&](const struct Touch& t) { return t.part == p; });
}

void StaticLight::Apply(Baked& b, const glm::vec3& colour, std::vector<char>& changed) {
    const glm::vec3 delta = colour - b.applied;
    if (glm::dot(delta, delta) < 1e-10f) return;
    for (const struct Touch& t : b.touches) {
        if (!live_[t.part]) continue;
        parts_[t.part][t.vertex] += delta * t.reach;
        changed[t.part] = 1;
    }
    b.applied = colour;
}

std::vector<int> StaticLight::Follow(const std::vector<const Light*>& lights) {
    ++frame_;
    std::vector<char> changed(parts_.size(), 0);
    std::unordered_set<const Light*> on(lights.begin(), lights.end());
    for (auto it = baked_.begin(); it != baked_.end();) {
        Baked& b = it->second;
        const Light* l = b.light.get();
        if (!l || !SamePlace(b, *l)) {
            // Gone, or moved: its share leaves the vertices for good.
            Apply(b, glm::vec3(0.0f), changed);
            if (l) released_[l] = b.light;
            it = baked_.erase(it);
            continue;
        }
        Apply(b, on.contains(l) ? ColourOf(*l) : glm::vec3(0.0f), changed);
        ++it;
    }
    if (frame_ % kForgetAfter == 0) {
        std::erase_if(seen_, [&](const auto& e) { return frame_ - e.second.frame > kForgetAfter; });
        std::erase_if(released_, [](const auto& e) { return e.second.get() != e.first; });
    }
    std::vector<int> out;
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i]) out.push_back(static_cast<int>(i));
    return out;
}

bool StaticLight::Reaches(const void* object, const Light& light, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 lamp = G(light.transform().position());
    Seen& seen = seen_[{object, &light}];
    if (seen.frame != 0 && Near(seen.lo, lo) && Near(seen.hi, hi) && Near(seen.lamp, lamp)) {
        seen.frame = frame_;
        return seen.reaches;
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // The box's point nearest the lamp, a little inside it.
    const glm::vec3 nearest = glm::clamp(lamp, glm::min(lo + kLift, centre), glm::max(hi - kLift, centre));
    bool reaches = !Blocked(lamp, centre) || !Blocked(lamp, nearest);
    seen = {lo, hi, lamp, reaches, frame_ == 0 ? 1u : frame_};
    return reaches;
}
