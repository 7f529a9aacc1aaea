// Collider shapes: what a shape is built from, building it in Bullet, and where it sits in the world.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace {
// A sphere cannot be stretched, so the largest scale decides its size.
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

// Drops the sign of a mirrored scale, which would otherwise turn radii and heights negative.
Vector3 AbsScale(const Collider& c) {
    Vector3 s = c.transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The scale keeps its sign here, so mirroring moves an off-centre collider to the other side. At
// position (5,0,0), unrotated and with scale (2,1,1), a centre of (1,0,0) lands at (7,0,0).
void CenterPose(const Collider& c, const Vector3& center, Vector3& pos, Quaternion& rot) {
    const Transform& t = c.transform();
    rot = t.rotation();
    pos = t.position() + rot * Vector3::Scale(center, t.lossyScale());
}

// ---- Impl: shapes ----

ShapeType PhysicsWorld::Impl::TypeOf(const Collider& c) {
    // The first match wins. Whatever matches none of these becomes None, for which BuildShape
    // makes no shape.
    if (dynamic_cast<const CharacterController*>(&c)) return ShapeType::Controller;
    if (dynamic_cast<const BoxCollider*>(&c)) return ShapeType::Box;
    if (dynamic_cast<const SphereCollider*>(&c)) return ShapeType::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return ShapeType::Capsule;
    if (dynamic_cast<const MeshCollider*>(&c)) return ShapeType::Mesh;
    return ShapeType::None;
}

// Gathers the values a shape is built from, so that a changed key means a new shape is needed. A
// scale passed in replaces the one read from the transform. Fields the type does not use keep
// their defaults.
ShapeKey PhysicsWorld::Impl::KeyOf(const Collider& c, ShapeType type, const Vector3* scale) const {
    ShapeKey k;
    k.type = type;
    k.scale = scale ? *scale : AbsScale(c);
    k.isTrigger = c.isTrigger;
    switch (type) {
        case ShapeType::Controller: {
            const auto& cc = static_cast<const CharacterController&>(c);
            k.center = cc.center;
            k.radius = cc.radius;
            k.height = cc.height;
            // A controller's trigger flag is left out of account, and KeyHolds expects false here.
            k.isTrigger = false;
            break;
        }
        case ShapeType::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            k.center = box.center;
            k.size = box.size;
            break;
        }
        case ShapeType::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            k.center = sphere.center;
            k.radius = sphere.radius;
            break;
        }
        case ShapeType::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            k.center = capsule.center;
            k.radius = capsule.radius;
            k.height = capsule.height;
            // KeyHolds clamps in the same way; otherwise a direction of 5, stored as 2, would
            // never match its own key.
            k.direction = std::clamp(capsule.direction, 0, 2);
            break;
        }
        case ShapeType::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            // The pointer serves only as identity. The version beside it makes the key differ when
            // the mesh stays the same object but its version moves on.
            k.mesh = mesh.sharedMesh().get();
            k.meshVersion = PhysicsAccess::MeshVersion(mesh);
            break;
        }
        case ShapeType::None:
            break;
    }
    return k;
}

// A field added to KeyOf has to be compared here too, or a change in it would go unnoticed. Values
// are compared with ==, with no tolerance added here.
bool PhysicsWorld::Impl::KeyHolds(const Collider& c, const ShapeKey& key, const Vector3* scale) const {
    // KeyOf(c, key.type, scale) == key, field by field, without making the key: the fields a type does not use
    // hold their defaults on both sides.
    if (!((scale ? *scale : AbsScale(c)) == key.scale)) return false;
    switch (key.type) {
        case ShapeType::Controller: {
            const auto& cc = static_cast<const CharacterController&>(c);
            return !key.isTrigger && cc.center == key.center && cc.radius == key.radius && cc.height == key.height;
        }
        case ShapeType::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            return c.isTrigger == key.isTrigger && box.center == key.center && box.size == key.size;
        }
        case ShapeType::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            return c.isTrigger == key.isTrigger && sphere.center == key.center && sphere.radius == key.radius;
        }
        case ShapeType::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            return c.isTrigger == key.isTrigger && capsule.center == key.center && capsule.radius == key.radius &&
                   capsule.height == key.height && std::clamp(capsule.direction, 0, 2) == key.direction;
        }
        case ShapeType::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            return c.isTrigger == key.isTrigger && mesh.sharedMesh().get() == key.mesh &&
                   PhysicsAccess::MeshVersion(mesh) == key.meshVersion;
        }
        case ShapeType::None:
            return c.isTrigger == key.isTrigger;
    }
    return false;
}

// Rebuilds the shape from the key alone, except that a mesh is fetched from its collider. The
// shape stays null for None, for a missing or empty mesh and for one with a bad index, so callers
// have to allow for that.
void PhysicsWorld::Impl::BuildShape(ColliderState& cs) {
    ++structure;
    const ShapeKey& k = cs.key;
    // The order matters: a mesh shape points into meshArray, which points into the mesh's own
    // vectors, so each is released before what it relies on.
    cs.shape.reset();
    cs.meshArray.reset();
    cs.mesh.reset();
    switch (k.type) {
        case ShapeType::Box: {
            // Bullet takes half extents, so size 2 at scale 3 gives 3. A flat side is raised to
            // kMinExtent.
            Vector3 h = Vector3::Scale(k.size, k.scale) * 0.5f;
            cs.shape = std::make_unique<btBoxShape>(btVector3(std::max(std::fabs(h.x), kMinExtent),
                                                              std::max(std::fabs(h.y), kMinExtent),
                                                              std::max(std::fabs(h.z), kMinExtent)));
            break;
        }
        case ShapeType::Sphere:
            cs.shape = std::make_unique<btSphereShape>(std::max(k.radius * MaxAbs(k.scale), kMinExtent));
            break;
        case ShapeType::Capsule: {
            // Direction 0, 1 or 2 lays the capsule along X, Y or Z. That axis scales the height
            // and the larger of the other two scales the radius.
            float axisScale = k.direction == 0 ? k.scale.x : k.direction == 1 ? k.scale.y : k.scale.z;
            float other = k.direction == 0 ? std::max(k.scale.y, k.scale.z)
                          : k.direction == 1 ? std::max(k.scale.x, k.scale.z)
                                             : std::max(k.scale.x, k.scale.y);
            float r = std::max(k.radius * other, kMinExtent);
            // Bullet's capsule height leaves out the caps. Height 2, radius 0.5 and scale (1,2,1)
            // along Y give 4 - 1 = 3; a height shorter than both caps gives a ball.
            float straight = std::max(0.0f, k.height * axisScale - 2 * r);
            if (k.direction == 0) cs.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (k.direction == 1) cs.shape = std::make_unique<btCapsuleShape>(r, straight);
            else cs.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            break;
        }
        case ShapeType::Controller: {
            // Must agree with ControllerSize, which works out the same measures for the movement
            // code.
            float r = std::max(k.radius * std::max(k.scale.x, k.scale.z), kMinExtent);
            float straight = std::max(0.0f, k.height * k.scale.y - 2 * r);
            cs.shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
        }
        case ShapeType::Mesh: {
            auto* mc = static_cast<MeshCollider*>(cs.collider);
            auto mesh = mc->sharedMesh();
            if (!mesh || mesh->empty()) break;
            int nv = static_cast<int>(mesh->vertices.size());
            // Bullet looks vertices up by these numbers without checking them, so one bad index
            // rejects the whole mesh before any pointer is handed over.
            for (int i : mesh->indices)
                if (i < 0 || i >= nv) {
                    Log::Debug("MeshCollider", cs.collider->gameObject()->name + ": a triangle index is out of range");
                    return;
                }
            // Sharing ownership keeps the vertices and indices alive, because the array below
            // stores pointers to them and copies nothing.
            cs.mesh = mesh;
            cs.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                mesh->triangleCount(), const_cast<int*>(mesh->indices.data()), 3 * static_cast<int>(sizeof(int)), nv,
                const_cast<btScalar*>(&mesh->vertices.data()->x), static_cast<int>(sizeof(Vector3)));
            auto tri = std::make_unique<btBvhTriangleMeshShape>(cs.meshArray.get(), true);
            // The vertices are handed over unscaled, so a scale other than one is set on the
            // shape.
            if (!Near(k.scale, Vector3::one())) tri->setLocalScaling(ToBt(k.scale));
            cs.shape = std::move(tri);
            break;
        }
        case ShapeType::None:
            break;
    }
}

// A mesh has no centre offset and takes its transform's pose. A controller keeps identity rotation
// and uses its current centre, while the other types use the centre stored in the key together
// with the transform's rotation.
btTransform PhysicsWorld::Impl::ColliderPose(const ColliderState& cs) const {
    const Collider& c = *cs.collider;
    switch (cs.key.type) {
        case ShapeType::Mesh:
            return PoseOf(c.transform());
        case ShapeType::Controller:
            return btTransform(btQuaternion::getIdentity(), ToBt(ControllerCenter(static_cast<const CharacterController&>(c))));
        default: {
            Vector3 p;
            Quaternion q;
            CenterPose(c, cs.key.center, p, q);
            return ToBt(p, q);
        }
    }
}

