// Contacts: after each step, which collider pairs touch, and the trigger and collision messages for the pairs
// that start, stay and end.
#include "platform/physics/detail/PhysicsContacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/ObjectMessages.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// A new pair starts touching when its closest points overlap; it stays in contact until its shapes are more than
// kKeepDistance apart, so a body resting on a boundary does not flicker in and out.
constexpr float kTouchDistance = 0.0f;
constexpr float kKeepDistance = 0.02f;
constexpr size_t kMaxContactsPerPair = 8;

struct RawContact {
    Vector3 onA, onB, normalOnB;  // A is the pair's first collider
    float distance;
};
enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
}  // namespace

struct PhysicsContacts::Touch {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    float minDistance = 1e9f;
    std::vector<RawContact> points;
};

struct PhysicsContacts::PairEvent {
    EventKind kind;
    Key key;
    Collider* a;
    Collider* b;
    std::shared_ptr<LifeToken> lifeA, lifeB;
    Vector3 velocityA, velocityB;
    std::vector<RawContact> points;
};

namespace {
Vector3 VelocityOf(const ColliderState* cs) {
    return cs->body && (cs->body->kind == BodyKind::Rigid || cs->body->kind == BodyKind::Controller)
               ? cs->body->preStepVelocity
               : Vector3::zero();
}

// The collider's own object, then its rigid body's object when that is another one.
struct Sides {
    std::array<GameObject*, 2> objects{};
    size_t count = 0;
    GameObject* const* begin() const { return objects.data(); }
    GameObject* const* end() const { return objects.data() + count; }
};
Sides SideObjects(Collider* c) {
    Sides out;
    out.objects[out.count++] = c->gameObject();
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        out.objects[out.count++] = rb->gameObject();
    return out;
}

// Whether any component of the object overrides OnTriggerStay: the stays, sent at every step of every overlap,
// go to the objects that have one.
bool TakesTriggerStay(const GameObject* go) {
    for (const auto& c : go->components())
        if (c->takesTriggerStay()) return true;
    return false;
}

void SendTrigger(EventKind kind, Collider* a, Collider* b, const std::shared_ptr<LifeToken>& la,
                 const std::shared_ptr<LifeToken>& lb) {
    auto send = [&](Collider* self, Collider* other) {
        for (GameObject* go : SideObjects(self)) {
            if (kind == EventKind::TriggerStay && !TakesTriggerStay(go)) continue;
            SendToObject(go, [&](Component* c) {
                if (!la->alive || !lb->alive) return;
                if (kind == EventKind::TriggerEnter) c->OnTriggerEnter(other);
                else if (kind == EventKind::TriggerStay) c->OnTriggerStay(other);
                else c->OnTriggerExit(other);
            });
            if (!la->alive || !lb->alive) return;
        }
    };
    send(a, b);
    if (la->alive && lb->alive) send(b, a);
}

Collision MakeCollision(Collider* self, Collider* other, const Vector3& vSelf, const Vector3& vOther,
                        const std::vector<RawContact>& points, bool selfIsA) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other->transform();
    c.relativeVelocity = vOther - vSelf;
    for (auto& p : points) {
        ContactPoint cp;
        cp.point = (p.onA + p.onB) * 0.5f;
        cp.normal = selfIsA ? p.normalOnB : -p.normalOnB;
        cp.thisCollider = self;
        cp.otherCollider = other;
        cp.separation = p.distance;
        c.contacts.push_back(cp);
    }
    return c;
}

void SendCollision(const PhysicsContacts::PairEvent& e) {
    bool enter = e.kind == EventKind::CollisionEnter;
    auto send = [&](Collider* self, Collider* other, const Vector3& vs, const Vector3& vo, bool selfIsA) {
        Collision col = MakeCollision(self, other, vs, vo, enter ? e.points : std::vector<RawContact>{}, selfIsA);
        for (GameObject* go : SideObjects(self)) {
            SendToObject(go, [&](Component* c) {
                if (!e.lifeA->alive || !e.lifeB->alive) return;
                if (enter) c->OnCollisionEnter(col);
                else c->OnCollisionExit(col);
            });
            if (!e.lifeA->alive || !e.lifeB->alive) return;
        }
    };
    send(e.a, e.b, e.velocityA, e.velocityB, true);
    if (e.lifeA->alive && e.lifeB->alive) send(e.b, e.a, e.velocityB, e.velocityA, false);
}

using TouchMap = PhysicsContacts::TouchMap;
using Touch = PhysicsContacts::Touch;

// The entry of the pair of `c0` and `c1`, filed under their ids; `swapped` tells that `c1` is its first.
Touch& TouchOf(TouchMap& now, ColliderState* c0, ColliderState* c1, bool trigger, bool& swapped) {
    swapped = c1->id < c0->id;
    Touch& t = now[swapped ? std::make_pair(c1->id, c0->id) : std::make_pair(c0->id, c1->id)];
    t.a = swapped ? c1 : c0;
    t.b = swapped ? c0 : c1;
    t.trigger = trigger;
    return t;
}

// Files the collider pairs of two bodies whose shapes, as they stand now, are no farther apart than kKeepDistance.
struct PairProbe : btCollisionWorld::ContactResultCallback {
    BodyState& a;
    BodyState& b;
    TouchMap& now;
    bool trigger;
    std::vector<PhysicsContacts::PairTest::Point>* record = nullptr;  // where the points found are also kept
    PairProbe(BodyState& first, BodyState& second, TouchMap& touches, bool isTrigger)
        : a(first), b(second), now(touches), trigger(isTrigger) {
        m_closestDistanceThreshold = kKeepDistance;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        if (cp.getDistance() > kKeepDistance) return 0;
        PhysicsContacts::PairTest::Point p{w0->getCollisionObject() == a.object.get(), index0, index1,
                                           static_cast<float>(cp.getDistance())};
        if (record) record->push_back(p);
        File(p);
        return 0;
    }
    void File(const PhysicsContacts::PairTest::Point& p) {
        // A compound reports the child's index.
        ColliderState* ca = a.ColliderAt(a.kind == BodyKind::Rigid ? (p.firstIsA ? p.index0 : p.index1) : -1);
        ColliderState* cb = b.ColliderAt(b.kind == BodyKind::Rigid ? (p.firstIsA ? p.index1 : p.index0) : -1);
        if (!ca || !cb || ca == cb) return;
        // The points of one test mostly name the same two colliders: their entry (or their being told to ignore
        // each other) is looked up once for a run of them.
        if (ca != lastA || cb != lastB) {
            lastA = ca;
            lastB = cb;
            last = nullptr;
            if (Ignored(ca, cb)) return;
            bool swapped;
            last = &TouchOf(now, ca, cb, trigger, swapped);
        }
        if (last) last->minDistance = std::min(last->minDistance, p.distance);
    }

private:
    ColliderState* lastA = nullptr;
    ColliderState* lastB = nullptr;
    Touch* last = nullptr;  // their entry, null when they ignore each other
};

// Whether the capsule's axis runs through the box, a centimetre or more inside each of its faces somewhere along
// it: the ball of the capsule about that point is in the box then, so Bullet's test of the pair finds them
// overlapping, however deep. Such a trigger box is touched by the capsule without the test (the costliest one, a
// capsule deep in a box: a walker crossing a zone, or a zone lower than he is tall).
bool CapsuleAxisThroughBox(const btCollisionObject* box, const btCollisionObject* capsule) {
    constexpr float kSpare = 0.01f;
    if (box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        capsule->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
        return false;
    const auto* b = static_cast<const btBoxShape*>(box->getCollisionShape());
    const auto* c = static_cast<const btCapsuleShape*>(capsule->getCollisionShape());
    const btVector3 half = b->getHalfExtentsWithMargin();
    btVector3 axis(0, 0, 0);
    axis[c->getUpAxis()] = c->getHalfHeight();
    const btTransform inBox = box->getWorldTransform().inverse() * capsule->getWorldTransform();
    const btVector3 from = inBox * -axis, along = inBox * axis - from;
    // The part of the axis, from + along * [lo, hi], within the box shrunk by the spare on every side.
    float lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        const float room = half[i] - kSpare;
        if (room <= 0) return false;
        if (std::fabs(along[i]) < 1e-12f) {
            if (std::fabs(from[i]) > room) return false;
            continue;
        }
        float t0 = (-room - from[i]) / along[i], t1 = (room - from[i]) / along[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

// Solid pairs with contact points from the step's narrow phase.
void AddManifoldTouches(btCollisionDispatcher& dispatcher, TouchMap& now) {
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        BodyState* b0 = BodyOfObject(m->getBody0());
        BodyState* b1 = BodyOfObject(m->getBody1());
        if (!b0 || !b1) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderState* c0 = b0->ColliderAt(p.m_index0);
            ColliderState* c1 = b1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (!b0->dynamic() && !b1->dynamic()) continue;
            bool swap;
            Touch& t = TouchOf(now, c0, c1, false, swap);
            t.minDistance = std::min(t.minDistance, p.getDistance());
            if (t.points.size() < kMaxContactsPerPair) {
                Vector3 onA = FromBt(p.getPositionWorldOnA()), onB = FromBt(p.getPositionWorldOnB());
                Vector3 nB = FromBt(p.m_normalWorldOnB);
                // Bullet's normal points from body 1 toward body 0; keep it pointing toward the pair's first.
                if (swap) t.points.push_back({onB, onA, -nB, p.getDistance()});
                else t.points.push_back({onA, onB, nB, p.getDistance()});
            }
        }
    }
}

// A body's world pose as Bullet holds it, into `out`.
void PoseInto(const btCollisionObject* o, float* out) {
    const btTransform& t = o->getWorldTransform();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) *out++ = t.getBasis()[r][c];
    for (int c = 0; c < 3; ++c) *out++ = t.getOrigin()[c];
}

PhysicsContacts::PairEvent MakeEvent(EventKind k, const std::pair<uint64_t, uint64_t>& key, ColliderState* a,
                                     ColliderState* b) {
    return {k, key, a->collider, b->collider, a->life, b->life, VelocityOf(a), VelocityOf(b), {}};
}
}  // namespace

void PhysicsContacts::Collect() {
    TouchMap now;
    AddManifoldTouches(world_.dispatcher, now);
    AddTriggerTouches(now);
    KeepRestingPairs(now);
    Deliver(Changes(now));
}

// Trigger pairs have no manifolds (the world's near callback skips them): each candidate the broadphase holds is
// tested as it stands. Bullet's test of two shapes is a function of their shapes and poses alone, so a pair
// whose bodies are where they were, with the same shapes, finds what it found the step before.
void PhysicsContacts::AddTriggerTouches(TouchMap& now) {
    btBroadphasePairArray& candidates = world_.world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        auto* o0 = static_cast<btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        BodyState* b0 = BodyOfObject(o0);
        BodyState* b1 = BodyOfObject(o1);
        if (!b0 || !b1 || (b0->kind != BodyKind::Trigger && b1->kind != BodyKind::Trigger)) continue;
        PairTest probed;
        probed.versions[0] = b0->shapeVersion;
        probed.versions[1] = b1->shapeVersion;
        probed.shapes[0] = o0->getCollisionShape();
        probed.shapes[1] = o1->getCollisionShape();
        PoseInto(o0, probed.poses.data());
        PoseInto(o1, probed.poses.data() + 12);
        PairProbe probe(*b0, *b1, now, true);
        PairTest& last = triggerTests_[{b0->id, b1->id}];
        last.seen = true;
        if (last.versions[0] == probed.versions[0] && last.versions[1] == probed.versions[1] &&
            last.shapes[0] == probed.shapes[0] && last.shapes[1] == probed.shapes[1] &&
            std::memcmp(last.poses.data(), probed.poses.data(), sizeof probed.poses) == 0) {
            for (const PairTest::Point& p : last.points) probe.File(p);
            continue;
        }
        probe.record = &probed.points;
        if (CapsuleAxisThroughBox(o0, o1) || CapsuleAxisThroughBox(o1, o0)) {
            const PairTest::Point inside{true, -1, -1, -kKeepDistance};
            probed.points.push_back(inside);
            probe.File(inside);
        } else {
            world_.world.contactPairTest(o0, o1, probe);
        }
        probed.seen = true;
        last = std::move(probed);
    }
    for (auto it = triggerTests_.begin(); it != triggerTests_.end();) {
        if (!it->second.seen) {
            it = triggerTests_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

// A touching solid pair Bullet has no points for this step may be touching still: a compound drops a child's
// points as soon as the child's box and the other's part, which a body resting on a floor does at every wobble,
// and a body filed again has none until its pairs are found again. Such a pair ends when its colliders are more
// than kKeepDistance apart, or may no longer touch.
void PhysicsContacts::KeepRestingPairs(TouchMap& now) {
    for (auto& [key, p] : pairs_) {
        if (p.trigger || now.count(key)) continue;
        BodyState* ba = p.a->body;
        BodyState* bb = p.b->body;
        if (!ba || !bb || !ba->inWorld || !bb->inWorld || !world_.ShouldPair(*ba, *bb) || Ignored(p.a, p.b)) continue;
        TouchMap near;
        PairProbe probe(*ba, *bb, near, false);
        world_.world.contactPairTest(ba->object.get(), bb->object.get(), probe);
        if (near.count(key)) now.emplace(key, near[key]);
    }
}

std::vector<PhysicsContacts::PairEvent> PhysicsContacts::Changes(const TouchMap& now) {
    std::vector<PairEvent> events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!now.count(it->first)) {
            const Pair& p = it->second;
            events.push_back(MakeEvent(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, it->first, p.a, p.b));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<const TouchMap::value_type*> found;
    found.reserve(now.size());
    for (const auto& entry : now) found.push_back(&entry);
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->first < y->first; });
    for (const auto* entry : found) {
        const Key& key = entry->first;
        const Touch& t = entry->second;
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            if (t.minDistance > kTouchDistance) continue;  // near, not touching yet
            pairs_.emplace(key, Pair{t.a, t.b, t.trigger});
            if (t.trigger) {
                events.push_back(MakeEvent(EventKind::TriggerEnter, key, t.a, t.b));
                events.push_back(MakeEvent(EventKind::TriggerStay, key, t.a, t.b));
            } else {
                PairEvent e = MakeEvent(EventKind::CollisionEnter, key, t.a, t.b);
                e.points = t.points;
                events.push_back(std::move(e));
            }
        } else if (t.trigger) {
            events.push_back(MakeEvent(EventKind::TriggerStay, key, t.a, t.b));
        }
    }
    return events;
}

void PhysicsContacts::Deliver(const std::vector<PairEvent>& events) {
    for (const PairEvent& e : events) {
        if (!e.lifeA->alive || !e.lifeB->alive) continue;
        bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
        // A handler may have disabled one side already; its exit has been sent then.
        if (!exit && !pairs_.count(e.key)) continue;
        ++delivering_;
        if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) SendCollision(e);
        else SendTrigger(e.kind, e.a, e.b, e.lifeA, e.lifeB);
        while (!deferredExits_.empty()) {
            auto exits = std::move(deferredExits_);
            deferredExits_.clear();
            for (auto& x : exits) SendPairExit(x);
        }
        --delivering_;
    }
}

std::vector<PhysicsContacts::PairExit> PhysicsContacts::Release(const ColliderState* cs) {
    std::vector<PairExit> gone;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& p = it->second;
        if (p.a == cs || p.b == cs) {
            gone.push_back({p.a->collider, p.b->collider, p.a->life, p.b->life, p.trigger});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

void PhysicsContacts::SendExits(const std::vector<PairExit>& exits) {
    if (delivering_ > 0) deferredExits_.insert(deferredExits_.end(), exits.begin(), exits.end());
    else
        for (auto& p : exits) SendPairExit(p);
}

void PhysicsContacts::SendPairExit(const PairExit& p) {
    if (!p.lifeA->alive || !p.lifeB->alive) return;
    if (p.trigger) {
        SendTrigger(EventKind::TriggerExit, p.a, p.b, p.lifeA, p.lifeB);
    } else {
        PairEvent e{EventKind::CollisionExit, {}, p.a, p.b, p.lifeA, p.lifeB, {}, {}, {}};
        SendCollision(e);
    }
}
