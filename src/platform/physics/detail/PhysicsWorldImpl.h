#pragma once
// Private to src/platform/physics: the Bullet side of a scene's physics world. Public headers never include it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriangleMesh.h"

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Run-wide settings kept by the Physics facade.
namespace PhysicsSettings {
bool LayersIgnored(int a, int b);
bool CollidersIgnored(uint64_t a, uint64_t b);
void ForgetCollider(uint64_t serial);
Vector3 Gravity();
bool HitTriggers();
}  // namespace PhysicsSettings

struct BodyState;
struct JointState;

enum class ShapeType { None, Box, Sphere, Capsule, Mesh, Controller };

// What a collider's shape was built from: a difference means the shape is rebuilt.
struct ShapeKey {
    ShapeType type = ShapeType::None;
    Vector3 center, size, scale;
    float radius = 0, height = 0;
    int direction = 1;
    const void* mesh = nullptr;
    unsigned meshVersion = 0;
    bool isTrigger = false;
    bool operator==(const ShapeKey& o) const {
        return type == o.type && center == o.center && size == o.size && scale == o.scale && radius == o.radius &&
               height == o.height && direction == o.direction && mesh == o.mesh && meshVersion == o.meshVersion &&
               isTrigger == o.isTrigger;
    }
    bool operator!=(const ShapeKey& o) const { return !(*this == o); }
};

// A collider registered in a world.
struct ColliderState {
    Collider* collider = nullptr;
    std::shared_ptr<LifeToken> life;
    PhysicsWorld::Impl* world = nullptr;
    BodyState* body = nullptr;
    int child = -1;    // index in the rigid body's compound shape
    uint64_t id = 0;   // registration order: message order and pair keys
    ShapeKey key;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<const TriangleMesh> mesh;
    btTransform localPose = btTransform::getIdentity();  // in the compound
};

enum class BodyKind { Static, Trigger, Rigid, Controller };

// One Bullet collision object: a static collider, a trigger, a controller's capsule, or a rigid body's compound.
struct BodyState {
    BodyKind kind = BodyKind::Static;
    PhysicsWorld::Impl* world = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when Rigid
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body without colliders
    std::vector<ColliderState*> colliders;          // Rigid: in compound order; otherwise one
    Rigidbody* rigidbody = nullptr;                 // Rigid: its own; Trigger: the one it is attached to
    std::shared_ptr<LifeToken> rbLife;
    int layer = 0;
    int layerBits = 0;  // the colliders' layers, for query masks
    bool inWorld = false;
    Vector3 pos;      // pose last read from or written to the transform
    Quaternion rot;
    // Rigid: what Bullet was last given, to see the fields change.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true, settingsApplied = false;
    CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 gravityVector;
    Vector3 velocity, angularVelocity;  // as last written to the fields
    Vector3 preStepVelocity, preStepOrigin;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool dynamic() const { return kind == BodyKind::Rigid && !kinematic && !colliders.empty(); }
    // Moves in ways a static collider does not: pairs with triggers.
    bool moving() const {
        return kind == BodyKind::Controller || kind == BodyKind::Rigid || (kind == BodyKind::Trigger && rigidbody);
    }
    ColliderState* ColliderAt(int index) const {
        if (colliders.empty()) return nullptr;
        if (kind == BodyKind::Rigid && index >= 0 && index < static_cast<int>(colliders.size())) return colliders[index];
        return colliders.front();
    }
};

struct JointState {
    Joint* joint = nullptr;
    std::shared_ptr<LifeToken> life;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    // What the constraint was made from.
    Rigidbody* connected = nullptr;
    Vector3 anchor, axis, swingAxis;
    float limits[4] = {0, 0, 0, 0};
    bool useLimits = false;
};

// A query hit before it becomes a RaycastHit.
struct QueryHit {
    ColliderState* collider = nullptr;
    float fraction = 1.0f;
    Vector3 point, normal;
};

// What a sweep of a controller's capsule ran into.
struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vector3 point, normal;
    ColliderState* collider = nullptr;
};

struct PhysicsWorld::Impl {
    explicit Impl(Scene* scene);
    ~Impl();

    // Registration, from the components' OnEnable and OnDisable.
    // `id` keeps the registration order of a collider that is only being filed again.
    void AddCollider(Collider* c, uint64_t id = 0);
    void RemoveCollider(ColliderState* cs, bool sendExits);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(BodyState* body);
    void AddJoint(Joint* j);
    void RemoveJoint(JointState* js);

    // Fields and transforms into Bullet. `stepping` also applies MovePosition targets.
    void Sync(bool stepping);
    void SyncIfDirty() {
        if (dirty) Sync(false);
    }
    void Step(float dt);
    void ApplyBodySettings(BodyState& b);
    // One body's fields and transform into Bullet (MovePosition targets only when `stepping`).
    void SyncBody(BodyState& b, bool stepping);
    // A collider's shape, trigger flag and layer into Bullet; false when it left the world (trigger flag flipped
    // and it is no longer enabled).
    bool UpdateCollider(ColliderState* cs);
    // The normal of `hit`'s surface where a short ray from `from` toward `to` meets it; `fallback` when it misses.
    Vector3 SurfaceNormal(const ColliderState& hit, const Vector3& from, const Vector3& to, const Vector3& fallback);

    // Queries. `to` is the end of the ray or sweep; fractions are along it.
    bool RayClosest(const Vector3& from, const Vector3& to, int mask, bool triggers, QueryHit& out);
    std::vector<QueryHit> RayAll(const Vector3& from, const Vector3& to, int mask, bool triggers);
    bool SphereSweep(const Vector3& from, const Vector3& to, float radius, int mask, bool triggers, QueryHit& out);
    std::vector<ColliderState*> OverlapSphere(const Vector3& at, float radius, int mask, bool triggers);
    RaycastHit ToHit(const QueryHit& h, float length) const;

    // Controllers.
    void SyncController(ColliderState& cs);
    Vector3 ControllerCenter(const CharacterController& cc) const;
    // Capsule measures in world units (radius, half of the straight part).
    void ControllerSize(const CharacterController& cc, float& radius, float& halfStraight) const;
    SweepHit SweepController(ColliderState& cs, const Vector3& from, const Vector3& to);
    // How far the capsule at `center` must move to leave what it overlaps (zero when free).
    Vector3 ControllerPenetration(ColliderState& cs, const Vector3& center);
    void PlaceController(ColliderState& cs, const Vector3& center);

    void CollectStaticTriangles(TriangleMesh& out, int layerMask) const;
    bool ShouldPair(const BodyState& a, const BodyState& b) const;
    // Drops a body's pairs and lets the broadphase find them again under the current filter.
    void Refresh(BodyState& b);
    void RefreshLayers(int layerA, int layerB);
    void RefreshCollider(Collider* c);
    BodyState* BodyOf(const Rigidbody* rb) const;

    Scene* scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } filter;

    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<JointState>> joints;

    struct Pair {
        ColliderState* a = nullptr;  // the lower id
        ColliderState* b = nullptr;
        bool trigger = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, Pair> pairs;  // in contact since the last step
    uint64_t nextId = 1;
    bool dirty = true;
    Vector3 gravity;

private:
    std::unique_ptr<BodyState> NewBody(BodyKind kind);
    void BuildShape(ColliderState& cs);
    ShapeKey KeyOf(const Collider& c) const;
    btTransform ColliderPose(const ColliderState& cs) const;
    void MakeSingleBody(ColliderState& cs, BodyKind kind);
    void AttachToRigid(ColliderState& cs, BodyState& body);
    void DetachFromBody(ColliderState& cs);
    void RebuildCompound(BodyState& b);
    void UpdateMass(BodyState& b);
    void AddToBullet(BodyState& b);
    void RemoveFromBullet(BodyState& b);
    void DestroyBody(BodyState* b);
    void UpdateLayerBits(BodyState& b);
    Rigidbody* NearestRigidbody(const Collider& c) const;
    void RelinkTriggers();
    void SetPose(BodyState& b, const btTransform& t, bool teleport);
    void WakeAround(BodyState& b);
    void BuildJoint(JointState& js);
    void DestroyConstraint(JointState& js);
    void WriteBack();
    void ClampFastBodies();
    void CollectContacts();
    struct PairExit {
        Collider* a;
        Collider* b;
        std::shared_ptr<LifeToken> lifeA, lifeB;
        bool trigger;
    };
    void SendPairExit(const PairExit& p);
    int delivering = 0;  // > 0 while a step's messages are handed out
    std::vector<PairExit> deferredExits;
};

// Friend of the physics components, so the world can reach their private links.
struct PhysicsAccess {
    static ColliderState*& State(Collider& c) { return c.state_; }
    static ColliderState* State(const Collider& c) { return c.state_; }
    static uint64_t Serial(const Collider& c) { return c.serial_; }
    static BodyState*& State(Rigidbody& r) { return r.state_; }
    static BodyState* State(const Rigidbody& r) { return r.state_; }
    static JointState*& State(Joint& j) { return j.state_; }
    static unsigned MeshVersion(const MeshCollider& m) { return m.version_; }
};

// Calls `fn` on every live component of `go` (enabled or not) while the object is active; copies the list first,
// since handlers may add or remove components.
template <class Fn>
void SendToObject(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) return;
    std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> list;
    list.reserve(go->components().size());
    for (auto& c : go->components()) list.emplace_back(c.get(), c->lifeToken());
    for (auto& [c, life] : list) {
        if (!life->alive || c->IsDestroying()) continue;
        fn(c);
    }
}

// The world-space pose of a box, sphere or capsule's centre: the object's pose moved by the scaled `center`.
void CenterPose(const Collider& c, const Vector3& center, Vector3& pos, Quaternion& rot);
Vector3 AbsScale(const Collider& c);
// The nearest point to `p` of the capsule of radius `r` around segment a-b (`p` itself when inside).
Vector3 ClosestPointOnCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& p);
