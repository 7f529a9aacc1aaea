/*
 * Turns a level block into the solid boxes it is made of and tells how high its top is at a given
 * point. SolidsOf picks a builder by the block's kind, and the pieces are laid out in the block's
 * own frame, then turned by its yaw and moved to its position. TopAt goes the other way, bringing
 * a world point into that frame. The two share no geometry code, so a change to a walkable shape
 * has to be made in both.
 */
#include "platform/level/detail/LevelShapes.h"

#include <algorithm>
#include <cmath>

namespace levelshapes {
namespace {

// Pieces thinner than this are left out (a door as wide as its wall has no side pieces).
constexpr float kSliver = 1e-3f;
// How far outside its footprint a point may lie and still count as over the block, metres.
constexpr float kEdge = 0.01f;

Quaternion Yaw(const LevelBlock& b) { return Quaternion::Euler(0, b.yaw, 0); }

// A box given in the block's own frame (origin at `position`, turned by its yaw).
SolidBox Local(const LevelBlock& b, const Vector3& localCenter, const Vector3& size) {
    Quaternion q = Yaw(b);
    return {b.position + q * localCenter, size, q};
}

void DoorPieces(const LevelBlock& b, std::vector<SolidBox>& out) {
    const float len = b.size.x, height = b.size.y, thick = b.size.z;
    const float gapStart = b.openingOffset - b.openingWidth * 0.5f;
    const float gapEnd = b.openingOffset + b.openingWidth * 0.5f;
    auto piece = [&](float x0, float x1, float y0, float y1) {
        if (x1 - x0 < kSliver || y1 - y0 < kSliver) return;
        out.push_back(Local(b, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0}, {x1 - x0, y1 - y0, thick}));
    };
    // Left side, right side, then the piece above the opening. A wall 4 long and 3 high with a
    // centred opening 1 wide and 2 high gives x from -2 to -0.5 and 0.5 to 2 at full height, and
    // -0.5 to 0.5 from 2 to 3.
    piece(-len * 0.5f, gapStart, 0, height);
    piece(gapEnd, len * 0.5f, 0, height);
    piece(gapStart, gapEnd, b.openingHeight, height);
}

void StairSteps(const LevelBlock& b, std::vector<SolidBox>& out) {
    const int n = std::max(1, b.steps);
    const float depth = b.size.z / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Each step is a full box standing on the block's base, not a thin tread: 4 steps over a
        // height of 2 are 0.5, 1, 1.5 and 2 high.
        float h = b.size.y * static_cast<float>(i + 1) / static_cast<float>(n);
        float z = -b.size.z * 0.5f + depth * (static_cast<float>(i) + 0.5f);
        out.push_back(Local(b, {0, h * 0.5f, z}, {b.size.x, h, depth}));
    }
}

// A slab whose top face runs from the foot of the run (height 0) to its end (height `rise`).
void RampSlab(const LevelBlock& b, std::vector<SolidBox>& out) {
    const float rise = b.size.y, run = b.size.z;
    Quaternion slope = Yaw(b) * Quaternion::LookRotation(Vector3(0, rise, run).normalized(), Vector3::up());
    Vector3 topMiddle = b.position + Vector3(0, rise * 0.5f, 0);
    Vector3 normal = slope * Vector3::up();
    float length = std::sqrt(rise * rise + run * run);
    // The centre is moved down along the slab's normal by half the thickness, which puts the top
    // face, not the middle of the slab, on the line of the run.
    out.push_back({topMiddle - normal * (b.thickness * 0.5f), {b.size.x, b.thickness, length}, slope});
}

}  // namespace

std::vector<SolidBox> SolidsOf(const LevelBlock& b) {
    std::vector<SolidBox> out;
    switch (b.kind) {
        // A floor hangs below its position, so position.y is its top face, the height TopAt
        // returns for it.
        case LevelBlockKind::Floor: out.push_back(Local(b, {0, -b.size.y * 0.5f, 0}, b.size)); break;
        case LevelBlockKind::Ceiling: out.push_back(Local(b, {0, b.size.y * 0.5f, 0}, b.size)); break;
        case LevelBlockKind::Wall:
        case LevelBlockKind::Box: out.push_back(Local(b, {0, b.size.y * 0.5f, 0}, b.size)); break;
        case LevelBlockKind::Door: DoorPieces(b, out); break;
        case LevelBlockKind::Stairs: StairSteps(b, out); break;
        case LevelBlockKind::Ramp: RampSlab(b, out); break;
        default: break;
    }
    return out;
}

bool Walkable(LevelBlockKind kind) {
    return kind == LevelBlockKind::Floor || kind == LevelBlockKind::Stairs || kind == LevelBlockKind::Ramp ||
           kind == LevelBlockKind::Box;
}

bool TopAt(const LevelBlock& b, float x, float z, float& height) {
    if (!Walkable(b.kind)) return false;
    Vector3 local = Quaternion::Inverse(Yaw(b)) * Vector3(x - b.position.x, 0, z - b.position.z);
    const float halfX = b.size.x * 0.5f, halfZ = b.size.z * 0.5f;
    if (std::fabs(local.x) > halfX + kEdge || std::fabs(local.z) > halfZ + kEdge) return false;
    // The clamp covers points in the margin just outside the footprint, and the lower bound on the
    // divisor avoids dividing by zero.
    const float along = std::clamp((local.z + halfZ) / std::max(b.size.z, kSliver), 0.0f, 1.0f);  // 0 at the foot
    switch (b.kind) {
        case LevelBlockKind::Floor: height = b.position.y; break;
        case LevelBlockKind::Box: height = b.position.y + b.size.y; break;
        case LevelBlockKind::Ramp: height = b.position.y + b.size.y * along; break;
        case LevelBlockKind::Stairs: {
            const int n = std::max(1, b.steps);
            // At the far end `along` is 1 and would give step n, hence the min. With 4 steps, 0.5
            // gives step 2 and so 3/4 of the height.
            int step = std::min(n - 1, static_cast<int>(along * static_cast<float>(n)));
            height = b.position.y + b.size.y * static_cast<float>(step + 1) / static_cast<float>(n);
            break;
        }
        default: return false;
    }
    return true;
}

}  // namespace levelshapes
