#pragma once
#include <functional>
// Private to src/platform/physics: the Bullet side of a scene's physics world. Public headers never include it.
// Its definitions are split by concern: PhysicsWorld.cpp (making the world, stepping), PhysicsShapes.cpp,
// PhysicsBodies.cpp (registration and body bookkeeping), PhysicsJoints.cpp, PhysicsSync.cpp (fields and
// transforms into Bullet), PhysicsQueries.cpp, PhysicsContacts.cpp and PhysicsControllers.cpp.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ColliderGeometry.h"
#include "platform/physics/detail/PhysicsContacts.h"
#include "platform/physics/detail/PhysicsState.h"

class CharacterController;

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

    // ---- registration, from the components' OnEnable and OnDisable ----
    // `id` keeps the registration order of a collider that is only being filed again.
    void AddCollider(Collider* c, uint64_t id = 0);
    void RemoveCollider(ColliderState* cs, bool sendExits);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(BodyState* body);
    void AddJoint(Joint* j);
    void RemoveJoint(JointState* js);

    // ---- fields and transforms into Bullet ----
    // `stepping` also applies MovePosition targets.
    void Sync(bool stepping);
    void SyncIfDirty() {
        if (dirty) Sync(false);
    }
    void ApplyBodySettings(BodyState& b);
    // One body's fields and transform into Bullet (MovePosition targets only when `stepping`).
    void SyncBody(BodyState& b, bool stepping);
    // A collider's shape, trigger flag and layer into Bullet; false when it left the world (trigger flag flipped
    // and it is no longer enabled).
    bool UpdateCollider(ColliderState* cs);

    // ---- stepping ----
    void Step(float dt);
    bool ShouldPair(const BodyState& a, const BodyState& b) const;
    // Drops a body's pairs and lets the broadphase find them again under the current filter.
    void Refresh(BodyState& b);
    void RefreshLayers(int layerA, int layerB);
    void RefreshCollider(Collider* c);

    // ---- queries; `to` is the end of the ray or sweep, fractions are along it ----
    bool RayClosest(const Vector3& from, const Vector3& to, int mask, bool triggers, QueryHit& out);
    std::vector<QueryHit> RayAll(const Vector3& from, const Vector3& to, int mask, bool triggers);
    bool RayAny(const Vector3& from, const Vector3& to, int mask, bool triggers,
                const std::function<bool(const Collider&)>& counts);
    bool SphereSweep(const Vector3& from, const Vector3& to, float radius, int mask, bool triggers, QueryHit& out);
    std::vector<ColliderState*> OverlapSphere(const Vector3& at, float radius, int mask, bool triggers);
    // The bodies on `mask` whose bounds touch the box, and the nearest hit of a ray against those alone.
    std::vector<BodyState*> BodiesInBox(const Vector3& boxMin, const Vector3& boxMax, int mask, bool triggers);
    bool RayClosestAmong(const std::vector<BodyState*>& bodies, const Vector3& from, const Vector3& to, int mask,
                         bool triggers, QueryHit& out);
    RaycastHit ToHit(const QueryHit& h, float length) const;
    // The normal of `hit`'s surface where a short ray from `from` toward `to` meets it; `fallback` when it misses.
    Vector3 SurfaceNormal(const ColliderState& hit, const Vector3& from, const Vector3& to, const Vector3& fallback);
    void CollectStaticTriangles(TriangleMesh& out, int layerMask) const;

    // ---- controllers' capsules ----
    void SyncController(ColliderState& cs);
    Vector3 ControllerCenter(const CharacterController& cc) const;
    // Capsule measures in world units (radius, half of the straight part).
    void ControllerSize(const CharacterController& cc, float& radius, float& halfStraight) const;
    SweepHit SweepController(ColliderState& cs, const Vector3& from, const Vector3& to);
    // How far the capsule at `center` must move to leave what it overlaps (zero when free).
    Vector3 ControllerPenetration(ColliderState& cs, const Vector3& center);
    void PlaceController(ColliderState& cs, const Vector3& center);
    // The world as a controller's move sees it within a box: every object there, with its shape, pose, bounds and
    // what stops the capsule, in the order of the objects. The same picture gives the same move.
    struct SeenObject {
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
        btVector3 boundsMin, boundsMax;
        unsigned shapeVersion;
        int layer, kind;
        size_t colliders;
        bool operator==(const SeenObject& o) const;
    };
    std::vector<SeenObject> SeenAround(const ColliderState& self, const Vector3& boxMin, const Vector3& boxMax);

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
    PhysicsContacts contacts{*this};
    uint64_t nextId = 1;
    bool dirty = true;
    // Counts the syncs, and within one the rebuilds of shapes, which may have run code that moves transforms: a
    // body found unmoved by its collider's update (BodyState::stillSync) is known so only while this holds.
    unsigned syncSerial = 0;
    // Counts the changes of which objects are in Bullet and what they are made of (shapes, compounds, layers).
    unsigned structure = 0;
    Vector3 gravity;

private:
    // shapes
    // The kind of shape a collider's class makes; a collider's kind never changes, so it is read once and the
    // key of its fields, polled at every sync, is taken without asking its class again.
    static ShapeType TypeOf(const Collider& c);
    // With `scale`, the collider's scale as already known (its transforms unchanged since it was found).
    ShapeKey KeyOf(const Collider& c, ShapeType type, const Vector3* scale = nullptr) const;
    // Whether the collider's fields still make `key` (as KeyOf of its type would, and faster).
    bool KeyHolds(const Collider& c, const ShapeKey& key, const Vector3* scale) const;
    void BuildShape(ColliderState& cs);
    btTransform ColliderPose(const ColliderState& cs) const;
    // bodies
    std::unique_ptr<BodyState> NewBody(BodyKind kind);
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
    // sync
    void SetPose(BodyState& b, const btTransform& t, bool teleport);
    void WakeAround(BodyState& b);
    // joints
    void BuildJoint(JointState& js);
    void DestroyConstraint(JointState& js);
    // stepping
    void WriteBack();
    void LimitSpins();  // dynamic bodies turning faster than their maxAngularVelocity are slowed to it
    void ClampFastBodies();
};

// The world of the active scene, or null.
PhysicsWorld::Impl* ActiveImpl();
