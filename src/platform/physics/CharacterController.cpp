#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// Gap kept between the capsule and what it rests on or slides along (metres): sweeps that start touching are
// ambiguous, a hair of air is not.
constexpr float kSkin = 0.01f;
constexpr int kSlideIterations = 4;
constexpr int kMaxChunks = 64;
constexpr int kDepenetrationPasses = 4;
// A surface whose normal differs from the contact's by more than this is an edge, not a slope (cosine of ~3°).
constexpr float kSameSurface = 0.9986f;

struct MoveHit {
    Collider* collider;
    std::shared_ptr<LifeToken> life;
    Vector3 point, normal;
    float travelled;
};

Vector3 Horizontal(const Vector3& v) { return {v.x, 0, v.z}; }
}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    ColliderState* cs = PhysicsAccess::State(*this);
    if (!cs || !isActiveAndEnabled()) {
        Log::Debug("CharacterController", "Move on " + gameObject()->name + ", which is disabled");
        return CollisionFlags::None;
    }
    PhysicsWorld::Impl& w = *cs->world;
    w.SyncIfDirty();       // colliders added since the last step, with the fields set after adding them
    w.UpdateCollider(cs);  // height, radius, centre or scale may have changed since the last move
    if (!cs->body) return CollisionFlags::None;
    w.SyncController(*cs);  // a transform set by code is a teleport

    float r, halfStraight;
    w.ControllerSize(*this, r, halfStraight);
    const float halfHeight = halfStraight + r;
    const float step = std::clamp(stepOffset * std::fabs(transform().lossyScale().y), 0.0f, 2 * halfHeight);
    const float cosSlope = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const Vector3 start = cs->body->pos;
    Vector3 pos = start;

    // Something moved into the capsule (a door, a height change): step out of it first.
    for (int i = 0; i < kDepenetrationPasses; ++i) {
        Vector3 push = w.ControllerPenetration(*cs, pos);
        if (push.sqrMagnitude() < 1e-10f) break;
        pos += push + push.normalized() * (kSkin * 0.5f);
    }

    std::vector<MoveHit> hits;
    float travelled = 0;
    auto record = [&](const SweepHit& h) {
        if (!h.collider) return;
        Collider* c = h.collider->collider;
        for (auto& x : hits)
            if (x.collider == c) return;
        hits.push_back({c, h.collider->life, h.point, h.normal, travelled});
    };
    auto sweep = [&](const Vector3& from, const Vector3& to) { return w.SweepController(*cs, from, to); };

    // One piece of the move: up by the step offset (and any upward motion), across with sliding, then down by
    // the step and any downward motion. `refused` tells that the step put it where it may not stand: on ground
    // too steep, or on an edge higher than the step offset (the rounded bottom comes to rest on a ledge's corner
    // below the ledge's top, and would climb it a little each move).
    auto attempt = [&](const Vector3& from, const Vector3& d, float stepUp, CollisionFlags& f,
                       std::vector<SweepHit>& found, bool& refused) {
        const float feet0 = from.y - halfHeight;
        Vector3 p = from;
        Vector3 side = Horizontal(d);
        float rise = std::max(d.y, 0.0f);
        if (side.sqrMagnitude() < 1e-12f || d.y > 1e-6f) stepUp = 0;
        float up = stepUp + rise, risen = up;
        if (up > 0) {
            SweepHit h = sweep(p, p + Vector3::up() * up);
            if (h.hit) {
                risen = std::max(0.0f, h.fraction * up - kSkin);
                if (rise > 0) f = f | CollisionFlags::Above;
                found.push_back(h);
            }
            p.y += risen;
        }
        float stepRisen = std::min(risen, stepUp);

        Vector3 remaining = side;
        Vector3 wish = side.normalized();
        for (int it = 0; it < kSlideIterations && remaining.sqrMagnitude() > 1e-12f; ++it) {
            float len = remaining.magnitude();
            Vector3 dir = remaining / len;
            SweepHit h = sweep(p, p + remaining);
            if (!h.hit) {
                p += remaining;
                break;
            }
            float moved = std::max(0.0f, h.fraction * len - kSkin);
            p += dir * moved;
            f = f | CollisionFlags::Sides;
            found.push_back(h);
            // A slope low on the capsule is walked up along its plane; anything else (walls, and the edges of
            // ledges, which the rounded bottom would otherwise ride up) stops the move like a vertical wall.
            Vector3 n = h.normal;
            bool slope = n.y >= cosSlope && h.point.y - (p.y - halfHeight) <= r * (1 - cosSlope) + kSkin;
            if (slope && h.collider) {
                Vector3 surface = w.SurfaceNormal(*h.collider, h.point + n * 0.05f, h.point - n * 0.05f, Vector3::zero());
                slope = Vector3::Dot(surface, n) >= kSameSurface;
            }
            if (!slope) {
                n = Horizontal(n).normalized();
                if (n.sqrMagnitude() < 0.5f) break;
            }
            Vector3 left = dir * (len - moved);
            left -= n * Vector3::Dot(left, n);
            if (Vector3::Dot(left, wish) <= 1e-6f) break;
            remaining = left;
        }

        float down = stepRisen + std::max(-d.y, 0.0f);
        float probe = down + 2 * kSkin;  // ground this close counts as touched
        SweepHit h = sweep(p, p - Vector3::up() * probe);
        if (h.hit) {
            float dist = std::max(0.0f, h.fraction * probe - kSkin);
            p.y -= std::min(dist, down);
            f = f | CollisionFlags::Below;
            found.push_back(h);
            Vector3 n = h.normal;
            if (h.collider && n.y < cosSlope) {
                // The capsule's contact normal tilts on an edge; the ground's own slope decides.
                Vector3 in = Horizontal(-n).normalized() * 0.01f;
                n = w.SurfaceNormal(*h.collider, h.point + in + Vector3::up() * 0.05f, h.point + in - Vector3::up() * 0.05f, n);
            }
            refused = n.y < cosSlope || h.point.y > feet0 + stepUp + kSkin;
        } else {
            p.y -= down;
        }
        return p;
    };

    CollisionFlags flags = CollisionFlags::None;
    float sideLen = Horizontal(motion).magnitude();
    int chunks = std::clamp(static_cast<int>(std::ceil(sideLen / std::max(0.05f, r * 0.5f))), 1, kMaxChunks);
    Vector3 piece = motion / static_cast<float>(chunks);
    for (int i = 0; i < chunks; ++i) {
        CollisionFlags f = CollisionFlags::None;
        std::vector<SweepHit> found;
        bool refused = false;
        Vector3 p = attempt(pos, piece, step, f, found, refused);
        if (refused && step > 0 && p.y > pos.y + 1e-4f) {
            // The step led somewhere it may not stand: do the piece again without it.
            f = CollisionFlags::None;
            found.clear();
            p = attempt(pos, piece, 0, f, found, refused);
        }
        travelled += Vector3::Distance(pos, p);
        pos = p;
        flags = flags | f;
        for (auto& h : found) record(h);
    }

    Vector3 delta = pos - start;
    if (delta.sqrMagnitude() > 0) transform().SetPosition(transform().position() + delta);
    w.PlaceController(*cs, w.ControllerCenter(*this));
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? delta / dt : Vector3::zero();
    flags_ = flags;
    grounded_ = HasFlag(flags, CollisionFlags::Below);

    ControllerColliderHit hit;
    hit.controller = this;
    hit.moveDirection = motion.normalized();
    auto life = lifeToken();
    for (auto& h : hits) {
        if (!life->alive || IsDestroying()) break;
        if (!h.life->alive) continue;
        hit.collider = h.collider;
        hit.rigidbody = h.collider->attachedRigidbody();
        hit.gameObject = h.collider->gameObject();
        hit.transform = &h.collider->transform();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveLength = h.travelled;
        SendToObject(gameObject(), [&](Component* c) {
            if (h.life->alive) c->OnControllerColliderHit(hit);
        });
    }
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    fallSpeed_ += Physics::gravity().y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

void CharacterController::Teleport(const Vector3& position) {
    transform().SetPosition(position);
    fallSpeed_ = 0;
    if (ColliderState* cs = PhysicsAccess::State(*this)) cs->world->PlaceController(*cs, cs->world->ControllerCenter(*this));
}

Vector3 CharacterController::ClosestPoint(const Vector3& position) const {
    Vector3 c;
    Quaternion q;
    CenterPose(*this, center, c, q);
    Vector3 s = AbsScale(*this);
    float r = radius * std::max(s.x, s.z);
    float half = std::max(0.0f, height * s.y * 0.5f - r);
    return ClosestPointOnCapsule(c - Vector3::up() * half, c + Vector3::up() * half, r, position);
}
