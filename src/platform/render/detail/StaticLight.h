#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/render/Light.h"

class Collider;

// The light of the lamps that hold still, on the level's merged surfaces, worked out once per vertex with
// rays through the physics world, so that a wall keeps a lamp's light in its own room; and, for everything
// else, whether a lamp's light reaches it past those walls. Only the level's merged geometry stops light
// (doors, furniture and figures do not): it is what never moves.
//
// A baked lamp whose colour or intensity changes (a flickering one, one switched off and on) has its share
// of every vertex scaled to match; one that moves, changes its range or cone, or is destroyed is taken
// out of the vertices and from then on lit per pixel like any lamp that came later. Only inside render/.
class StaticLight {
public:
    // Whether a hit collider belongs to the merged level geometry.
    using IsSolid = std::function<bool(const Collider&)>;
    explicit StaticLight(IsSolid solid) : solid_(std::move(solid)) {}

    // A light as it shines now: where, which way, how far.
    struct Lamp {
        LightType type;
        glm::vec3 position, forward;
        float range, spotAngle;
        explicit Lamp(const Light& l);
    };
    // How much of a point or spot light's colour reaches a point of a surface facing `normal` (unit): the
    // lit shader's fall-off, cone and facing; 0 for a directional light.
    static float Reach(const Lamp& lamp, const glm::vec3& point, const glm::vec3& normal);
    // The same without the facing: how strongly the light shines at the point at all.
    static float Falloff(const Lamp& lamp, const glm::vec3& point);
    static bool Bakes(const Light& light) { return light.type != LightType::Directional; }
    // Whether a point or spot light's range reaches into the box.
    static bool InRange(const Lamp& lamp, const glm::vec3& lo, const glm::vec3& hi);

    // Whether the merged level geometry lies between the two points.
    bool Blocked(const glm::vec3& from, const glm::vec3& to) const;
    // The height of the nearest merged surface that faces up at most `depth` below p.
    bool FloorBelow(const glm::vec3& p, float depth, float& height) const;

    // Lights a new part's vertices (world positions and unit normals) with the point and spot lights among
    // `lights` (the frame's) and those already baked; returns the part's number for Colours.
    int Bake(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
             const std::vector<const Light*>& lights);
    // The part's light per vertex (colour times intensity, summed); empty once forgotten.
    const std::vector<glm::vec3>& Colours(int part) const { return parts_[static_cast<size_t>(part)]; }
    // The part's mesh has gone: its vertices are no longer kept up.
    void Forget(int part);

    // Once a frame with the frame's lights (enabled, on live objects): follows what the baked lamps do.
    // Returns the parts whose light changed.
    std::vector<int> Follow(const std::vector<const Light*>& lights);
    // Whether the light's share is in the vertices (then the merged surfaces are not lit by it per pixel).
    bool Holds(const Light* light) const { return baked_.contains(light); }
    size_t bakedCount() const { return baked_.size(); }

    // Whether `light` reaches an object, seen as the box between lo and hi (world space), past the merged
    // walls: from its centre, else from its point nearest the lamp. Kept per object and light until either
    // moves; `object` only names the entry.
    bool Reaches(const void* object, const Light& light, const glm::vec3& lo, const glm::vec3& hi);

private:
    struct Touch {
        uint32_t part, vertex;
        float reach;
    };
    struct Baked {
        Ref<Light> light;
        Lamp lamp;
        glm::vec3 applied{0.0f};  // the colour times intensity the vertices hold
        std::vector<Touch> touches;
    };
    struct Seen {
        glm::vec3 lo, hi, lamp;
        bool reaches;
        unsigned frame;
    };
    static glm::vec3 ColourOf(const Light& l);
    static bool SamePlace(const Baked& b, const Light& l);
    void Apply(Baked& b, const glm::vec3& colour, std::vector<char>& changed);
    // The vertices' share of one light, added to the part's colours at the light's colour.
    void Touch(Baked& b, uint32_t part, const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals);

    IsSolid solid_;
    std::map<const Light*, Baked> baked_;
    std::unordered_map<const Light*, Ref<Light>> released_;  // baked once, then moved: per pixel from then on
    bool Released(const Light* l) const {
        auto it = released_.find(l);
        return it != released_.end() && it->second.get() == l;
    }
    std::vector<std::vector<glm::vec3>> parts_;
    std::vector<char> live_;
    struct PairHash {
        size_t operator()(const std::pair<const void*, const Light*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    std::unordered_map<std::pair<const void*, const Light*>, Seen, PairHash> seen_;
    unsigned frame_ = 0;
};
