/*
 * Drives a navigation agent that stands on a CharacterController through an L-shaped corridor.
 * Physics and the navigation mesh are built from the same triangles, so a difference in height
 * comes from the agent or the mesh, not from the level. The tests follow the agent's feet while
 * the controller is in use, switched off, destroyed and replaced.
 */
#include <gtest/gtest.h>

#include "NavTestLevels.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/StaticGeometry.h"

namespace {

class Walker : public NavAgent {
public:
    int arrivals = 0;

protected:
    void OnTargetReached() override { ++arrivals; }
};

// The L corridor as both physics and navigation see it: the same triangles.
class ControllerWorld : public NavWorld {
protected:
    void SetUp() override {
        StaticGeometry level;
        // Centre and size: this leg spans x 0 to 10 and z 0 to 2, the next one x 8 to 10 and z 2
        // to 10. Both tops lie at -0.1 + 0.1 = 0, the floor height the tests expect.
        level.AddBox({5, -0.1f, 1}, {10, 0.2f, 2});
        level.AddBox({9, -0.1f, 6}, {2, 0.2f, 8});
        level.Build(scene());
        NavMeshGeometry g;
        g.AddMesh(level.triangles());
        ASSERT_TRUE(nav().BuildMesh(g));
    }
    // The pivot goes half the 1.6 height above the feet, so feet at y 1 put it at 1.8. Changing
    // the height means changing the 0.8 as well.
    Walker* Spawn(const Vector3& feet) {
        GameObject* go = Make("nun");
        auto* cc = go->AddComponent<CharacterController>();
        cc->height = 1.6f;
        cc->radius = 0.3f;
        cc->stepOffset = 0.45f;
        go->transform().SetPosition(feet + Vector3{0, 0.8f, 0});  // the capsule's centre is the pivot
        auto* w = go->AddComponent<Walker>();
        w->maxSpeed = 2.0f;
        return w;
    }
};

}  // namespace

TEST_F(ControllerWorld, FallsOntoTheFloorThenWalksTheCorridorAndArrivesOnce) {
    Walker* w = Spawn({1, 1.0f, 1});  // dropped from a metre up
    EXPECT_NEAR(w->feetPosition().y, 1.0f, 1e-4f);
    Advance(1);
    EXPECT_NEAR(w->feetPosition().y, 0.0f, 0.05f);  // on the physics floor, not the mesh above it

    w->destination = {9, 0, 9};
    bool leftCorridor = false;
    // Twelve seconds of 1/60 s frames. The way round the corner is at most 8 + 8 = 16 m, or 8 s at
    // 2 m/s, so time is left in which a second arrival would show.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        Vector3 f = w->feetPosition();
        leftCorridor |= !navlevels::InLCorridor(f.x, f.z);
    }
    EXPECT_FALSE(leftCorridor);
    EXPECT_EQ(w->arrivals, 1);
    EXPECT_NEAR(w->feetPosition().y, 0.0f, 0.05f);
    // Height is dropped from both points, as the line above has already checked it.
    EXPECT_LE(Vector3::Distance({w->feetPosition().x, 0, w->feetPosition().z}, {9, 0, 9}), w->endReachedDistance + 0.02f);
}

TEST_F(ControllerWorld, ASwitchedOffControllerLeavesTheAgentMovingItsTransform) {
    Walker* w = Spawn({1, 0, 1});
    w->gameObject()->GetComponent<CharacterController>()->SetEnabled(false);
    w->destination = {9, 0, 9};
    Advance(12);
    EXPECT_EQ(w->arrivals, 1);
    // Its feet stay on the mesh, as the controller's capsule bottom would be.
    EXPECT_NEAR(w->feetPosition().y, 0.05f, 0.06f);
}

TEST_F(ControllerWorld, TheControllerTakenOffOrAnotherPutOnIsTheOneTheAgentStandsOn) {
    Walker* w = Spawn({1, 0, 1});
    Advance(1);
    GameObject* go = w->gameObject();
    const Vector3 pivot = go->transform().position();
    EXPECT_NEAR(w->feetPosition().y, pivot.y - 0.8f, 1e-4f);
    Object::Destroy(go->GetComponent<CharacterController>());
    // Destroy takes effect at the end of the frame, so the old controller is gone only after this
    // step.
    Step();
    EXPECT_NEAR(w->feetPosition().y, go->transform().position().y, 1e-4f) << "without one, its pivot is its feet";
    auto* small = go->AddComponent<CharacterController>();
    small->height = 1.0f;
    small->radius = 0.3f;
    // Half the new height of 1.0. No step runs in between, so the agent must find the new
    // controller at once.
    EXPECT_NEAR(w->feetPosition().y, go->transform().position().y - 0.5f, 1e-4f);
    w->destination = {9, 0, 9};
    Advance(12);
    EXPECT_EQ(w->arrivals, 1);
    EXPECT_NEAR(w->feetPosition().y, 0.0f, 0.05f) << "walked on the new one";
}
