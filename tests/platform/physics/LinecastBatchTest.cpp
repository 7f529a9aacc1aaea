/*
 * Compares a batch of line casts, gathered for one box of space, with the plain line cast as the
 * reference. The fixture lays out solids, a pane on a separate layer and a trigger; the batch
 * takes its mask and trigger choice when it is built, and the plain cast is given the same ones
 * for each segment. A batch that gathers nothing must say it is empty and still answer a cast.
 */
#include "platform/physics/LinecastBatch.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// A row of crates, a ball resting on one, a pane on its own layer and a trigger; the batch's box spans the row.
class BatchWorld : public PhysicsWorldFixture {
protected:
    BatchWorld() {
        Floor();
        // The crates stand at x 0, 2, 4 and 6 with their tops at y 1, leaving 1 m gaps between
        // them.
        for (int i = 0; i < 4; ++i) Box("crate " + std::to_string(i), {i * 2.0f, 0.5f, 0}, {1, 1, 1});
        GameObject* ball = Make("ball");
        ball->transform().localPosition = {2, 1.3f, 0};
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        // Kinematic, so the ball stays where it is put: its centre at 1.3 less the radius 0.3
        // touches the crate's top at 1.
        ball->AddComponent<Rigidbody>()->isKinematic = true;
        Box("pane", {4, 0.5f, 1.5f}, {3, 1, 0.05f}, kPaneLayer);
        Box("zone", {6, 0.5f, 1.5f}, {1, 1, 1}, 0, true);
        StepPhysics();
    }
    static constexpr int kPaneLayer = 5;
};

}  // namespace

// Every segment inside the box gets the answer a plain line cast gives: what it hits, where, and nothing
// through a masked-out layer or a trigger.
TEST_F(BatchWorld, ASegmentInsideTheBoxHitsWhatALinecastHits) {
    const int mask = ~(1 << kPaneLayer);
    const LinecastBatch batch({-1, -0.5f, -1}, {8, 2.5f, 3}, mask, QueryTriggerInteraction::Ignore);
    ASSERT_FALSE(batch.empty());
    // The segments stay inside the batch's box. For example, the one along the row starts at x 7.5
    // and meets the last crate's face at 6.5, at distance 1.
    struct Case {
        const char* what;
        Vector3 a, b;
    } cases[] = {
        {"into the first crate's side", {-0.9f, 0.5f, 0}, {0.2f, 0.5f, 0}},
        {"down onto the ball", {2, 2.4f, 0}, {2, 1.0f, 0}},
        {"along the row, the nearest crate first", {7.5f, 0.5f, 0}, {-0.9f, 0.5f, 0}},
        {"through the masked pane and the trigger, onto the floor", {5, 1.0f, 2.5f}, {5.5f, -0.2f, 0.8f}},
        {"between the crates, hitting nothing", {1, 0.5f, 2.5f}, {1, 0.5f, -0.9f}},
        {"out of a crate's inside", {0, 0.5f, 0}, {0, 2.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit expected, got;
        const bool plain = Physics::Linecast(c.a, c.b, expected, mask, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(batch.Linecast(c.a, c.b, got), plain);
        // On a miss there is no hit to compare, and `expected.collider` must not be read.
        if (!plain) continue;
        EXPECT_EQ(got.collider, expected.collider) << expected.collider->gameObject()->name;
        EXPECT_LT((got.point - expected.point).magnitude(), 1e-4f);
        EXPECT_LT((got.normal - expected.normal).magnitude(), 1e-4f);
        EXPECT_NEAR(got.distance, expected.distance, 1e-4f);
    }
}

TEST_F(BatchWorld, ABoxWithNothingOnTheMaskInItIsEmpty) {
    EXPECT_TRUE(LinecastBatch({20, 5, 20}, {21, 6, 21}).empty()) << "an empty corner of the world";
    // The box closes tightly round the pane, whose z runs from 1.475 to 1.525, and stays clear of
    // the crates, which end at z 0.5, and of the floor.
    EXPECT_TRUE(LinecastBatch({3.4f, 0.6f, 1.4f}, {4.6f, 0.9f, 1.6f}, 1 << 0).empty()) << "only the pane there";
    EXPECT_FALSE(LinecastBatch({3.4f, 0.6f, 1.4f}, {4.6f, 0.9f, 1.6f}, 1 << kPaneLayer).empty());
    RaycastHit hit;
    // Casting in an empty batch is allowed and gives a miss.
    EXPECT_FALSE(LinecastBatch({20, 5, 20}, {21, 6, 21}).Linecast({20.5f, 6, 20.5f}, {20.5f, 5, 20.5f}, hit));
}
