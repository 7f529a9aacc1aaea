#pragma once
// Private to src/platform/physics: what a world keeps for each registered collider, body and joint, and the
// friend that reaches the components' private links to it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PhysicsSettings.h"

struct BodyState;
struct JointState;
struct StillMove;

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
    const Transform* transform = nullptr;  // the collider's own, kept to fetch it early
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
    std::shared_ptr<StillMove> stillMove;  // a controller's last move without motion across (CharacterController.cpp)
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
    unsigned shapeVersion = 0;  // counts the changes of the body's shape that keep the shape's object
    // The world pose and shape version the last step's narrow phase saw, and whether this step's are the same.
    btTransform narrowPose = btTransform::getIdentity();
    unsigned narrowVersion = 0;
    bool narrowSeen = false, narrowSame = false;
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
    Quaternion preStepRotation;
    bool hasMovePosition = false, hasMoveRotation = false;
    // Static and trigger bodies: the local fields of the collider's transform and of each of its parents, as they
    // were when the pose was last found where it had been; while they stay so, the pose does (empty: not known).
    struct LocalFields {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<LocalFields> stillFields;
    // Rigid bodies: the local fields of the body's transform and its parents when its pose was last read from it,
    // and the pose it was found or set to then (empty: not known).
    std::vector<LocalFields> readFields;
    Vector3 readPos;
    Quaternion readRot;
    Vector3 stillScale;       // the collider's scale while the fields are as kept
    unsigned stillSync = 0;   // the world's syncSerial when the collider's update found the fields as kept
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

// ---- small lookups shared by the world's files ----

// Shapes never get thinner than this (metres): Bullet misbehaves on zero extents.
inline constexpr float kMinExtent = 1e-4f;

inline BodyState* BodyOfObject(const btCollisionObject* o) {
    return o ? static_cast<BodyState*>(o->getUserPointer()) : nullptr;
}
inline BodyState* BodyOfProxy(const btBroadphaseProxy* proxy) {
    return BodyOfObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The collider a query or sweep hit; for a compound, Bullet reports the child's index as the "triangle".
inline ColliderState* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    BodyState* b = BodyOfObject(o);
    if (!b) return nullptr;
    return b->ColliderAt(info && b->kind == BodyKind::Rigid ? info->m_triangleIndex : -1);
}

// Two colliders the game has told to ignore each other.
inline bool Ignored(const ColliderState* a, const ColliderState* b) {
    return PhysicsSettings::CollidersIgnored(PhysicsAccess::Serial(*a->collider), PhysicsAccess::Serial(*b->collider));
}

inline int LayerOf(const Component& c) { return std::clamp(c.gameObject()->layer, 0, 31); }

// Rigid-body pose of a transform (scale is carried by the shapes).
inline btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

inline bool Near(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-12f; }
// The same turn. A quaternion made of floats is often a hair off unit length (two right angles make one whose
// square length is 0.9999998): the dot product is taken against the lengths, so a turn is always near itself.
inline bool Near(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 0.9999999f * std::sqrt(Quaternion::Dot(a, a) * Quaternion::Dot(b, b));
}
