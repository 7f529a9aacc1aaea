#include "platform/render/LightPicker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

std::vector<const Light*> LightPicker::Pick(const std::vector<const Light*>& lights, const Vector3& centre,
                                            float radius, int max) {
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
        float distance = Vector3::Distance(l->transform().position(), centre) - radius;
        if (l->range <= 0.0f || distance >= l->range) continue;
        float nearness = 1.0f - std::max(distance, 0.0f) / l->range;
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
