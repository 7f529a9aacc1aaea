#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Collider;
struct TriangleMesh;

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers(), which is OFF by
// default: unless a query says Collide, it passes through triggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries and settings over the active scene's physics world.
//
// - Layer masks hold one bit per layer (1 << layer). Rays and casts default to every layer but "Ignore Raycast"
//   (layer 2); OverlapSphere defaults to all layers.
// - Queries do NOT hit triggers by default (see QueryTriggerInteraction).
// - A ray or sphere cast does not report a collider it starts inside (or, for a sphere, already overlaps), and
//   passes through the back of mesh triangles.
// - Queries see colliders where they were at the start of the frame or at the last fixed step, new colliders
//   where they are now; SyncTransforms brings moved ones up to date at once.
// - The layer collision matrix and ignored collider pairs are kept for the whole run, across scenes.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // First hit along the ray; `direction` need not be normalised, distances are metres.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, once each, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray; the hit's distance is how far its centre went.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Anything between the two points.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether a collider that `counts` lies between the two points (the ray stops at the first one).
    static bool LinecastAny(const Vector3& start, const Vector3& end, const std::function<bool(const Collider&)>& counts,
                            int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The point of `collider` nearest to `point` (the point itself when inside); `point` when there is no collider.
    static Vector3 ClosestPoint(const Vector3& point, const Collider* collider);

    // Layer collision matrix: objects on layers a and b pass through each other while ignored. Pairs already in
    // contact are dropped at once; trigger volumes follow the matrix too.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Two given colliders pass through each other while ignored (kept while they are disabled).
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // m/s², (0, -9.81, 0) at start.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    static void SyncTransforms();
    // Appends, in world space, the triangles of every enabled static collider (boxes and meshes; not triggers,
    // not bodies, not spheres or capsules) of the active scene on the layers in `layerMask`.
    static void CollectStaticTriangles(TriangleMesh& out, int layerMask = kAllLayers);
};
