#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ObjectMessages.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// The controller's world for its motor: Bullet sweeps and overlap tests of its own capsule.
class CapsuleSurroundings : public CharacterMotor::Surroundings {
public:
    CapsuleSurroundings(PhysicsWorld::Impl& world, ColliderState& self) : world_(world), self_(self) {}

    CharacterMotor::Contact Sweep(const Vector3& from, const Vector3& to) override {
        SweepHit h = world_.SweepController(self_, from, to);
        return {h.hit, h.fraction, h.point, h.normal, h.collider ? h.collider->collider : nullptr};
    }
    Vector3 Penetration(const Vector3& center) override { return world_.ControllerPenetration(self_, center); }
    Vector3 SurfaceNormal(const CharacterMotor::Contact& on, const Vector3& from, const Vector3& to,
                          const Vector3& fallback) override {
        ColliderState* cs = on.collider ? PhysicsAccess::State(*on.collider) : nullptr;
        return cs ? world_.SurfaceNormal(*cs, from, to, fallback) : fallback;
    }

private:
    PhysicsWorld::Impl& world_;
    ColliderState& self_;
};

}  // namespace

// The last move of a controller standing (no motion across, none up): what it was asked and found, and the world
// about the capsule then. Asked the same again in the same world, the move finds the same.
struct StillMove {
    Vector3 start, motion;
    CharacterMotor::Capsule capsule;
    int layer = 0;
    unsigned structure = 0;
    std::vector<PhysicsWorld::Impl::SeenObject> around;
    CharacterMotor::Result result;
};

namespace {
// Room kept about the capsule's path for what its sweeps, overlap tests and rays reach (metres).
constexpr float kStillRoom = 0.25f;

bool Standing(const Vector3& motion) { return motion.x == 0 && motion.z == 0 && motion.y <= 0 && motion.y >= -0.1f; }
bool SameCapsule(const CharacterMotor::Capsule& a, const CharacterMotor::Capsule& b) {
    return a.radius == b.radius && a.halfHeight == b.halfHeight && a.stepOffset == b.stepOffset && a.slopeLimit == b.slopeLimit;
}
// The box the capsule standing at `start` goes through when it settles by `motion`, with room about it.
void StillBox(const Vector3& start, const Vector3& motion, const CharacterMotor::Capsule& c, Vector3& lo, Vector3& hi) {
    const Vector3 half(c.radius + kStillRoom, c.halfHeight + kStillRoom, c.radius + kStillRoom);
    lo = start - half + Vector3::up() * (motion.y - kStillRoom);
    hi = start + half;
}

// OnControllerColliderHit to the controller's object, once for each collider the move touched.
void SendHits(CharacterController& self, const std::vector<CharacterMotor::Hit>& hits, const Vector3& motion) {
    ControllerColliderHit hit;
    hit.controller = &self;
    hit.moveDirection = motion.normalized();
    auto life = self.lifeToken();
    for (auto& h : hits) {
        if (!life->alive || self.IsDestroying()) break;
        if (!h.life->alive) continue;
        hit.collider = h.collider;
        hit.rigidbody = h.collider->attachedRigidbody();
        hit.gameObject = h.collider->gameObject();
        hit.transform = &h.collider->transform();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveLength = h.travelled;
        SendToObject(self.gameObject(), [&](Component* c) {
            if (h.life->alive) c->OnControllerColliderHit(hit);
        });
    }
}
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

    CharacterMotor::Capsule capsule;
    float halfStraight;
    w.ControllerSize(*this, capsule.radius, halfStraight);
    capsule.halfHeight = halfStraight + capsule.radius;
    capsule.stepOffset = stepOffset * std::fabs(transform().lossyScale().y);
    capsule.slopeLimit = slopeLimit;
    CapsuleSurroundings surroundings(w, *cs);
    const Vector3 start = cs->body->pos;
    CharacterMotor::Result moved;
    StillMove* last = cs->stillMove.get();
    Vector3 lo, hi;
    if (Standing(motion)) StillBox(start, motion, capsule, lo, hi);
    if (last && Standing(motion) && last->structure == w.structure && last->layer == cs->layer &&
        std::memcmp(&last->start, &start, sizeof start) == 0 && std::memcmp(&last->motion, &motion, sizeof motion) == 0 &&
        SameCapsule(last->capsule, capsule) && last->around == w.SeenAround(*cs, lo, hi)) {
        moved = last->result;
    } else {
        moved = CharacterMotor(surroundings, capsule).Move(start, motion);
        // Kept when the capsule only settled, staying within the box the world is pictured in.
        const Vector3 end = moved.center;
        if (Standing(motion) && end.x == start.x && end.z == start.z && end.y <= start.y && end.y >= start.y + motion.y - 0.05f) {
            if (!last) cs->stillMove = std::make_shared<StillMove>();
            *cs->stillMove = {start, motion, capsule, cs->layer, w.structure, w.SeenAround(*cs, lo, hi), moved};
        } else if (last) {
            cs->stillMove.reset();
        }
    }

    Vector3 delta = moved.center - start;
    if (delta.sqrMagnitude() > 0) transform().SetPosition(transform().position() + delta);
    w.PlaceController(*cs, w.ControllerCenter(*this));
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? delta / dt : Vector3::zero();
    flags_ = moved.flags;
    grounded_ = HasFlag(moved.flags, CollisionFlags::Below);
    SendHits(*this, moved.hits, motion);
    return moved.flags;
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
