#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"

namespace {
// Gap kept between the capsule and what it rests on or slides along (metres): sweeps that start touching are
// ambiguous, a hair of air is not.
constexpr float kSkin = 0.01f;
constexpr int kSlideIterations = 4;
constexpr int kMaxPieces = 64;
constexpr int kDepenetrationPasses = 4;
// A surface whose normal differs from the contact's by more than this is an edge, not a slope (cosine of ~3°).
constexpr float kSameSurface = 0.9986f;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0, v.z}; }
}  // namespace

CharacterMotor::CharacterMotor(Surroundings& world, const Capsule& capsule)
    : world_(world),
      radius_(capsule.radius),
      halfHeight_(capsule.halfHeight),
      step_(std::clamp(capsule.stepOffset, 0.0f, 2 * capsule.halfHeight)),
      cosSlope_(std::cos(std::clamp(capsule.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad)) {}

CharacterMotor::Result CharacterMotor::Move(const Vector3& center, const Vector3& motion) {
    Result out;
    Vector3 pos = Depenetrate(center);
    float travelled = 0;
    int pieces = PieceCount(motion);
    Vector3 part = motion / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        Piece piece = Attempt(pos, part, step_);
        // The step led somewhere it may not stand: the piece again without it.
        if (piece.refused && step_ > 0 && piece.end.y > pos.y + 1e-4f) piece = Attempt(pos, part, 0);
        travelled += Vector3::Distance(pos, piece.end);
        pos = piece.end;
        out.flags = out.flags | piece.flags;
        for (const Contact& c : piece.found) Record(out.hits, c, travelled);
    }
    out.center = pos;
    return out;
}

Vector3 CharacterMotor::Depenetrate(Vector3 center) {
    for (int i = 0; i < kDepenetrationPasses; ++i) {
        Vector3 push = world_.Penetration(center);
        if (push.sqrMagnitude() < 1e-10f) break;
        center += push + push.normalized() * (kSkin * 0.5f);
    }
    return center;
}

// Pieces no longer than half the radius (5 cm at least), so a ledge's edge is met by the step and not ridden up.
int CharacterMotor::PieceCount(const Vector3& motion) const {
    float across = Horizontal(motion).magnitude();
    return std::clamp(static_cast<int>(std::ceil(across / std::max(0.05f, radius_ * 0.5f))), 1, kMaxPieces);
}

CharacterMotor::Piece CharacterMotor::Attempt(const Vector3& from, const Vector3& motion, float stepUp) {
    Piece piece;
    piece.end = from;
    const float feetBefore = from.y - halfHeight_;
    Vector3 across = Horizontal(motion);
    float rise = std::max(motion.y, 0.0f);
    // The step is only taken by a move across that is not going up anyway.
    if (across.sqrMagnitude() < 1e-12f || motion.y > 1e-6f) stepUp = 0;
    float risen = Rise(piece, stepUp + rise, rise > 0);
    float stepRisen = std::min(risen, stepUp);
    Slide(piece, across);
    Settle(piece, stepRisen + std::max(-motion.y, 0.0f), feetBefore, stepUp);
    return piece;
}

float CharacterMotor::Rise(Piece& piece, float height, bool movingUp) {
    if (height <= 0) return height;
    float risen = height;
    Contact h = world_.Sweep(piece.end, piece.end + Vector3::up() * height);
    if (h.hit) {
        risen = std::max(0.0f, h.fraction * height - kSkin);
        if (movingUp) piece.flags = piece.flags | CollisionFlags::Above;
        piece.found.push_back(h);
    }
    piece.end.y += risen;
    return risen;
}

void CharacterMotor::Slide(Piece& piece, const Vector3& across) {
    Vector3& p = piece.end;
    Vector3 remaining = across;
    Vector3 wish = across.normalized();
    for (int it = 0; it < kSlideIterations && remaining.sqrMagnitude() > 1e-12f; ++it) {
        float len = remaining.magnitude();
        Vector3 dir = remaining / len;
        Contact h = world_.Sweep(p, p + remaining);
        if (!h.hit) {
            p += remaining;
            break;
        }
        float moved = std::max(0.0f, h.fraction * len - kSkin);
        p += dir * moved;
        piece.flags = piece.flags | CollisionFlags::Sides;
        piece.found.push_back(h);
        Vector3 n = h.normal;
        if (!WalksUp(h, p)) {
            n = Horizontal(n).normalized();
            if (n.sqrMagnitude() < 0.5f) break;
        }
        Vector3 left = dir * (len - moved);
        left -= n * Vector3::Dot(left, n);
        if (Vector3::Dot(left, wish) <= 1e-6f) break;
        remaining = left;
    }
}

bool CharacterMotor::WalksUp(const Contact& h, const Vector3& center) {
    const Vector3& n = h.normal;
    bool slope = n.y >= cosSlope_ && h.point.y - (center.y - halfHeight_) <= radius_ * (1 - cosSlope_) + kSkin;
    if (slope && h.collider) {
        Vector3 surface = world_.SurfaceNormal(h, h.point + n * 0.05f, h.point - n * 0.05f, Vector3::zero());
        slope = Vector3::Dot(surface, n) >= kSameSurface;
    }
    return slope;
}

void CharacterMotor::Settle(Piece& piece, float down, float feetBefore, float stepUp) {
    Vector3& p = piece.end;
    float probe = down + 2 * kSkin;  // ground this close counts as touched
    Contact h = world_.Sweep(p, p - Vector3::up() * probe);
    if (!h.hit) {
        p.y -= down;
        return;
    }
    float dist = std::max(0.0f, h.fraction * probe - kSkin);
    p.y -= std::min(dist, down);
    piece.flags = piece.flags | CollisionFlags::Below;
    piece.found.push_back(h);
    // The rounded bottom comes to rest on a ledge's corner below the ledge's top, and would climb it a little
    // each move: an edge higher than the step refuses the step, as ground too steep does.
    piece.refused = GroundNormal(h).y < cosSlope_ || h.point.y > feetBefore + stepUp + kSkin;
}

Vector3 CharacterMotor::GroundNormal(const Contact& h) {
    if (!h.collider || h.normal.y >= cosSlope_) return h.normal;
    Vector3 in = Horizontal(-h.normal).normalized() * 0.01f;
    return world_.SurfaceNormal(h, h.point + in + Vector3::up() * 0.05f, h.point + in - Vector3::up() * 0.05f, h.normal);
}

void CharacterMotor::Record(std::vector<Hit>& hits, const Contact& contact, float travelled) {
    if (!contact.collider) return;
    for (const Hit& x : hits)
        if (x.collider == contact.collider) return;
    hits.push_back({contact.collider, contact.collider->lifeToken(), contact.point, contact.normal, travelled});
}
