/*
 * Checks the scene queries (rays, lines, sphere casts, overlaps, closest points) and the static
 * geometry that level boxes are merged into. Most tests place boxes at round distances and expect
 * the near face, half a thickness before the centre, so a 0.2 thick wall at z 5 is hit at 4.9.
 * What a query reports depends on its layer mask, its trigger choice and, where the call leaves
 * that choice open, a global setting. Moved colliders are seen after a step or a sync, and the
 * merged mesh is held to the same answers as separate boxes.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/StaticGeometry.h"
#include "support/PhysicsWorldFixture.h"

namespace {
constexpr int kWallLayer = 8;
constexpr int kPropLayer = 9;

// Along +z from the origin: a trigger at z 2, a prop wall (layer 9) at z 3 and a wall (layer 8) at z 5, each
// 0.2 thick.
class RayWorld : public PhysicsWorldFixture {
protected:
    void SetUp() override {
        Box("trigger", {0, 0, 2}, {2, 2, 0.2f}, 0, true);
        Box("prop", {0, 0, 3}, {2, 2, 0.2f}, kPropLayer);
        Box("wall", {0, 0, 5}, {2, 2, 0.2f}, kWallLayer);
    }
};
}  // namespace

// Each case casts the same ray through the row and changes just the mask and trigger choice. With
// the default mask and triggers counted the trigger at z 2 comes first, at 1.9; left to the global
// setting, it is passed and the prop is hit at 2.9.
TEST_F(RayWorld, MaskAndTriggerChoiceDecideTheFirstHit) {
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    } cases[] = {
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "prop", 2.9f},
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, "trigger", 1.9f},
        {1 << kWallLayer, QueryTriggerInteraction::UseGlobal, "wall", 4.9f},
        {1 << kWallLayer, QueryTriggerInteraction::Collide, "wall", 4.9f},  // the trigger's layer is masked out
        {1 << 3, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (auto& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, c.mask, c.triggers);
        ASSERT_EQ(any, c.expected != nullptr) << c.mask;
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin along unit z, so the hit point's z equals the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        // No body is attached here, so the hit's transform is the collider's own.
        EXPECT_EQ(hit.transform, &hit.collider->transform());
    }
}

TEST_F(RayWorld, GlobalSettingLetsDefaultQueriesHitTriggers) {
    Physics::SetQueriesHitTriggers(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "trigger");
    // A choice given in the call wins over the global setting, so the trigger is passed again.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "prop");
}

TEST_F(RayWorld, ShortRaysAndIgnoreRaycastLayerMissAndLinecastsStopBetweenPoints) {
    // The prop's face is at 2.9, just out of reach, and the trigger the ray does cross does not
    // count.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.8f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10.0f));  // no direction
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
    // The segment fits in the gap between the prop's back at 3.1 and the wall's face at 4.9.
    EXPECT_FALSE(Physics::Linecast({0, 0, 3.5f}, {0, 0, 4.5f}));
    GameObject::Find("prop")->layer = 2;  // "Ignore Raycast"
    StepPhysics();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    // With the prop off the default mask, the ray goes on to the wall behind it.
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
}

TEST_F(RayWorld, RaycastAllReportsEachColliderOnceNearestFirst) {
    // The ray goes in and out of each box, yet a collider must give one hit, not one per face.
    auto hits = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 20, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "trigger");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "prop");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "wall");
    // The ray starts at z -1, so the wall's face at 4.9 is 5.9 away.
    EXPECT_NEAR(hits[2].distance, 5.9f, 1e-3f);
}

// A line stops at the first collider that counts, passing through those that do not (and, unless asked,
// through triggers).
TEST_F(RayWorld, LinecastAnyPassesThroughWhatDoesNotCount) {
    auto named = [](const char* name) {
        return [name](const Collider& c) { return c.gameObject()->name == name; };
    };
    // The prop stands in the way at 2.9, but the filter turns it down and the line goes on to the
    // wall.
    EXPECT_TRUE(Physics::LinecastAny({0, 0, 0}, {0, 0, 8}, named("wall"), Physics::kAllLayers));
    EXPECT_FALSE(Physics::LinecastAny({0, 0, 0}, {0, 0, 4}, named("wall"), Physics::kAllLayers));  // short of it
    EXPECT_FALSE(Physics::LinecastAny({0, 0, 0}, {0, 0, 8}, named("wall"), 1 << kPropLayer));  // masked out
    // The filter would accept the trigger, but it cannot bring back what the trigger choice leaves
    // out.
    EXPECT_FALSE(Physics::LinecastAny({0, 0, 0}, {0, 0, 8}, named("trigger"), Physics::kAllLayers));
    EXPECT_TRUE(Physics::LinecastAny({0, 0, 0}, {0, 0, 8}, named("trigger"), Physics::kAllLayers,
                                     QueryTriggerInteraction::Collide));
    // Seen from this end the wall comes first, so it is the one passed through.
    EXPECT_TRUE(Physics::LinecastAny({0, 0, 8}, {0, 0, 0}, named("prop"), Physics::kAllLayers));  // either way
    EXPECT_FALSE(Physics::LinecastAny({0, 0, 1}, {0, 0, 1}, named("wall"), Physics::kAllLayers));  // no length
}

TEST_F(PhysicsWorldFixture, RayStartingInsideAShapeDoesNotReportIt) {
    Box("box", {0, 0, 0}, {2, 2, 2});
    Box("beyond", {0, 0, 5}, {2, 2, 0.2f});
    GameObject* ball = Make("ball");
    ball->transform().localPosition = {0, 0, 10};
    ball->AddComponent<SphereCollider>()->radius = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name, "beyond");
    // From the ball's centre back towards the box, the ray leaves the ball unreported and meets
    // the far side of "beyond" at z 5.1, 4.9 away.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name, "beyond");
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(PhysicsWorldFixture, QueriesSeeMovedCollidersAfterAStep) {
    BoxCollider* door = Box("door", {0, 0, 3}, {2, 2, 0.2f});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    door->transform().localPosition = {5, 0, 3};
    StepPhysics();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    door->transform().localPosition = {0, 0, 3};
    // A sync brings the moved door into the queries without stepping the simulation.
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    // Switching a collider off shows at once, with no step or sync between.
    door->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsWorldFixture, HitOnABodyNamesTheChildColliderAndTheBodysTransform) {
    GameObject* cart = Make("cart");
    cart->transform().localPosition = {0, 0, 5};
    auto* rb = cart->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the cart down during the step below.
    rb->isKinematic = true;
    GameObject* front = Make("front");
    front->transform().SetParent(&cart->transform(), false);
    front->transform().localPosition = {0, 0, -1};
    front->AddComponent<BoxCollider>();
    GameObject* top = Make("top");
    top->transform().SetParent(&cart->transform(), false);
    top->transform().localPosition = {0, 3, 0};
    top->AddComponent<BoxCollider>();
    StepPhysics();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "top");
    // The collider is the child that was struck, while the body and the transform are those of the
    // cart that owns it.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &cart->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "front");
    // The front box's centre is at world z 5 - 1 = 4 and it is 1 m deep, so its face is at 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsWorldFixture, SphereCastReportsHowFarTheCentreTravelled) {
    Box("wall", {0, 0, 5}, {4, 4, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10));
    // The centre stops one radius short of the wall's face: 4.9 - 0.5 = 4.4. The hit point is on
    // the wall itself, at 4.9.
    EXPECT_NEAR(hit.distance, 4.4f, 0.01f);
    EXPECT_NEAR(hit.point.z, 4.9f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    // Passing beside the wall by less than the radius still touches its edge; clearly beside it does not.
    EXPECT_TRUE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 10));
    // The wall ends at x 2. A sphere centred at 2.3 reaches in to 1.8 and touches it, while one at
    // 2.6 reaches only 2.1.
    EXPECT_FALSE(Physics::SphereCast({2.6f, 0, 0}, 0.5f, {0, 0, 1}, hit, 10));
    // Starting inside the wall: not reported.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 5}, 0.5f, {0, 0, 1}, hit, 10));
}

TEST_F(PhysicsWorldFixture, OverlapSphereFindsTouchingCollidersByMaskAndTriggerChoice) {
    Box("near", {1.2f, 0, 0}, {1, 1, 1});                 // face at 0.7
    Box("far", {3, 0, 0}, {1, 1, 1});                     // face at 2.5
    Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);           // contains the centre
    Box("masked", {-1.2f, 0, 0}, {1, 1, 1}, kPropLayer);  // touching, other layer
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name);
        return out;
    };
    // Comparing whole lists checks the order too: colliders come back here in the order they were
    // made.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"near", "masked"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << kPropLayer))), (std::vector<std::string>{"near"}));
    // The zone's surface is 2 m from the centre, beyond the sphere's radius, so it is found
    // because the sphere lies inside it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"near", "zone", "masked"}));
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 1.0f).empty());
}

TEST_F(PhysicsWorldFixture, ClosestPointOnEachShape) {
    GameObject* b = Make("box");
    b->transform().localPosition = {10, 0, 0};
    b->transform().SetEulerAngles({0, 90, 0});
    // The expected points are in world space, so the collider's size, centre and radius must go
    // through the object's turn and scale.
    auto* box = b->AddComponent<BoxCollider>();
    box->size = {4, 2, 2};  // turned: 2 wide along x, 4 along z
    GameObject* s = Make("sphere");
    s->transform().localScale = {2, 2, 2};
    auto* sphere = s->AddComponent<SphereCollider>();
    sphere->center = {0, 1, 0};  // scaled: centre at y 2, radius 1
    GameObject* c = Make("capsule");
    c->transform().localPosition = {0, 0, 20};
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    // The height counts both round ends: 3 less two radii of 0.5 leaves a straight part of 2.
    capsule->height = 3;
    capsule->direction = 2;  // along z, straight part z 19..21

    // From outside, the answer is on the surface: above the capsule at z 20.5 it is one radius
    // from the axis, and beyond its end it is 21 + 0.5. A point inside a shape comes back
    // unchanged.
    struct Case {
        Collider* collider;
        Vector3 from, expected;
    } cases[] = {
        {box, {20, 0, 0}, {11, 0, 0}},
        {box, {10, 0, 9}, {10, 0, 2}},
        {box, {10.5f, 0.5f, 1}, {10.5f, 0.5f, 1}},  // inside
        {sphere, {0, 10, 0}, {0, 3, 0}},
        {sphere, {0, 2.5f, 0}, {0, 2.5f, 0}},
        {capsule, {0, 5, 20.5f}, {0, 0.5f, 20.5f}},
        {capsule, {0, 0, 30}, {0, 0, 21.5f}},
    };
    for (auto& k : cases) {
        Vector3 p = Physics::ClosestPoint(k.from, k.collider);
        EXPECT_NEAR(Vector3::Distance(p, k.expected), 0.0f, 1e-4f) << k.collider->gameObject()->name;
    }
}

// Where two merged boxes meet face to face (a floor laid in slabs), the two faces between them leave the physics
// mesh; faces that only touch in part, or lie on one plane facing the same way, stay.
TEST(StaticGeometryFaces, TheFacesWhereTwoBoxesMeetBackToBackLeaveTheMesh) {
    struct Case {
        const char* what;
        Vector3 second, size;
        int triangles;
    } cases[] = {
        {"side by side", {2, 0, 0}, {2, 0.2f, 2}, 20},          // 2 x 12, less the meeting faces' 2 + 2
        {"apart", {2.5f, 0, 0}, {2, 0.2f, 2}, 24},
        {"meeting in part", {2, 0, 0.5f}, {2, 0.2f, 2}, 24},    // the faces meet on half their area
        {"one on the other", {0, 0.2f, 0}, {2, 0.2f, 2}, 20},
    };
    for (const Case& c : cases) {
        TriangleMesh mesh;
        // The first box spans x -1 to 1 and y -0.1 to 0.1, so a second one of the same size at x 2
        // or at y 0.2 shares a whole face with it.
        mesh.AddBox({0, 0, 0}, {2, 0.2f, 2});
        mesh.AddBox(c.second, c.size);
        // A box has 12 triangles, so two make 24, and a pair of twin faces takes away two from
        // each box.
        EXPECT_EQ(StaticGeometry::WithoutTwinFaces(mesh).triangleCount(), c.triangles) << c.what;
    }
}

TEST_F(PhysicsWorldFixture, MergedStaticBoxesAnswerRaysLikeTheBoxes) {
    StaticGeometry level;
    level.AddBox({0, -0.5f, 0}, {20, 1, 20}, Quaternion::identity(), kWallLayer);       // floor
    level.AddBox({0, 1.5f, 5}, {20, 3, 0.2f}, Quaternion::identity(), kWallLayer);      // wall across z 5
    level.AddBox({5, 1.5f, 0}, {0.2f, 3, 4}, Quaternion::Euler(0, 45, 0), kPropLayer);  // a turned partition
    auto built = level.Build(scene());
    // Three boxes on two layers give two objects, one for each layer, in the order the layers were
    // first used.
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]->layer, kWallLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject(), built[0]);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // From inside the merged wall the ray passes out through the back faces.
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 5}, {0, 0, 1}, 10));
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 10));
    // The partition is on the other layer, so it belongs to the second object.
    EXPECT_EQ(hit.collider->gameObject(), built[1]);
    // With the partition masked out nothing is left in the way: the ray runs 1 m above the floor
    // and parallel to the wall.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, 10, 1 << kWallLayer));
    // Three boxes of 12 triangles each, counted across both layers.
    EXPECT_EQ(level.triangles().triangleCount(), 36);
}

TEST_F(PhysicsWorldFixture, StaticTrianglesCoverBoxesAndMeshesButNotBodiesOrTriggers) {
    Box("wall", {0, 0, 0}, {1, 1, 1});
    Box("zone", {3, 0, 0}, {1, 1, 1}, 0, true);
    Box("other layer", {6, 0, 0}, {1, 1, 1}, kPropLayer);
    BoxCollider* crate = Box("crate", {9, 0, 0}, {1, 1, 1});
    // The body is what keeps the crate out: it can move, so its box is not static geometry.
    crate->gameObject()->AddComponent<Rigidbody>();
    GameObject* m = Make("mesh");
    m->transform().localPosition = {0, 10, 0};
    auto tri = std::make_shared<TriangleMesh>();
    tri->AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    m->AddComponent<MeshCollider>()->SetMesh(tri);
    // The colliders were placed just now, and the sync brings their poses up to date before the
    // triangles are collected.
    Physics::SyncTransforms();
    TriangleMesh all;
    Physics::CollectStaticTriangles(all, ~(1 << kPropLayer));
    // Twelve triangles from the wall and one from the mesh; the mask drops the box on the other
    // layer.
    EXPECT_EQ(all.triangleCount(), 12 + 1);
    Vector3 mn, mx;
    all.Bounds(mn, mx);
    EXPECT_NEAR(mx.y, 10.0f, 1e-4f);  // the mesh in world space
    // The largest x comes from the mesh's corner at 1. The trigger would have stretched it to 3.5
    // and the crate to 9.5.
    EXPECT_NEAR(mx.x, 1.0f, 1e-4f);   // nothing from the trigger or the crate
}
