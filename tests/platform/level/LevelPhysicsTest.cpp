// Physics in levels built from blocks: rays against the merged static mesh, trigger volumes, and the
// character controller on floors, steps and walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "support/LevelFixture.h"

namespace {

constexpr int Bit(int layer) { return 1 << layer; }
constexpr int kProps = 12;  // a layer of no name, for the box in the way

// Room A of the two rooms with, along the line z 2 from x 2 towards +x: a trigger volume (x 3..4), a box
// on its own layer (x 6..7), then the wall between the rooms at x 9.9.
class RayRoom : public LevelFixture {
protected:
    void SetUp() override {
        LevelDescription l = testlevels::TwoRooms();
        l.AddTrigger("zone", {3.5f, 0, 2}, {1, 2, 1});
        l.AddBox({6.5f, 0, 2}, {1, 2, 1}).Named("crate").OnLayer(kProps);
        ASSERT_NE(BuildLevel(l), nullptr);
    }
};

}  // namespace

TEST_F(RayRoom, AMaskedRayStopsAtWhatItsMaskAndTriggerRuleAllow) {
    const int walls = Bit(testlevels::kWallLayer), defaults = Bit(LevelConventions::kDefaultLayer);
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit;  // the object hit, "" for nothing
        float distance;
    } cases[] = {
        {walls | defaults, QueryTriggerInteraction::UseGlobal, "Static Wall", 7.9f},
        {walls | defaults, QueryTriggerInteraction::Collide, "zone", 1.0f},
        {walls | Bit(kProps), QueryTriggerInteraction::Collide, "Static 12", 4.0f},
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Static 12", 4.0f},
        {Bit(testlevels::kFloorLayer) | Bit(testlevels::kCeilingLayer), QueryTriggerInteraction::Collide, "", 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast({2, 1, 2}, Vector3::right(), hit, 20, c.mask, c.triggers);
        ASSERT_EQ(any, c.hit[0] != '\0') << c.hit;
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.hit;
    }
}

TEST_F(RayRoom, EveryColliderOnARayIsReportedOnceNearestFirst) {
    auto hits = Physics::RaycastAll({2, 1, 2}, Vector3::right(), 30, Physics::kAllLayers,
                                    QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject()->name);
    // The wall between the rooms and the far outer wall are one merged collider.
    EXPECT_EQ(names, (std::vector<std::string>{"zone", "Static 12", "Static Wall"}));
}

namespace {

// The two rooms with a 2 m trigger volume in room A around (6, 5), watched by a probe, and a walker at
// (2, 0, 5) facing it.
class TriggerRoom : public LevelFixture {
protected:
    void SetUp() override {
        LevelDescription l = testlevels::TwoRooms();
        l.AddTrigger("zone", {6, 0, 5}, {2, 2, 2});
        ASSERT_NE(BuildLevel(l), nullptr);
        zone = level().Trigger("zone")->gameObject()->AddComponent<PhysicsProbe>();
        cc = Controller("walker", {2, 0, 5});
        Walk(*cc, {}, 5);
    }
    PhysicsProbe* zone = nullptr;
    CharacterController* cc = nullptr;
};

}  // namespace

TEST_F(TriggerRoom, EachCrossingGivesOneEnterThenStaysThenOneExit) {
    Walk(*cc, {3, 0, 0}, 120);   // to x 9.2, through the volume
    Walk(*cc, {-3, 0, 0}, 120);  // and back
    EXPECT_EQ(zone->Events(), (std::vector<std::string>{"enter walker", "exit walker", "enter walker", "exit walker"}));
    // Between an enter and its exit there are only stays, one per step inside.
    std::vector<std::string> firstCrossing(zone->log.begin(),
                                           std::find(zone->log.begin(), zone->log.end(), "exit walker") + 1);
    ASSERT_GT(firstCrossing.size(), 10u);
    EXPECT_EQ(firstCrossing.front(), "enter walker");
    for (size_t i = 1; i + 1 < firstCrossing.size(); ++i) EXPECT_EQ(firstCrossing[i], "stay walker") << i;
}

TEST_F(TriggerRoom, ATeleportAcrossTheVolumeNeverEntersItAndOneOutOfItLeavesIt) {
    cc->Teleport({9, 0.9f, 5});
    StepPhysics(3);
    EXPECT_TRUE(zone->log.empty());

    cc->Teleport({6, 0.9f, 5});
    StepPhysics(2);
    cc->Teleport({2, 0.9f, 5});  // out through the side it came in by, unswept
    StepPhysics(3);
    EXPECT_EQ(zone->Events(), (std::vector<std::string>{"enter walker", "exit walker"}));
    zone->log.clear();
    StepPhysics(5);
    EXPECT_TRUE(zone->log.empty());  // not left entered
}

namespace {

// Lanes 2 m wide along +x, walled from each other, each with a ledge across it at x 4.
class StepLanes : public LevelFixture {
protected:
    static constexpr float kOffset = 0.3f;  // the fixture's controllers climb this much
    struct Lane {
        float ledge;
        bool climbs;
    };
    static constexpr Lane kLanes[] = {{0.15f, true}, {kOffset, true}, {kOffset + 0.1f, false}, {0.8f, false}};

    void SetUp() override {
        LevelDescription l;
        l.AddFloor({5, 0, 4}, {10, 0.2f, 8});
        for (int i = 0; i < 4; ++i) {
            float z = 1 + 2 * i;
            l.AddBox({5, 0, z}, {2, kLanes[i].ledge, 2}).Named("ledge " + std::to_string(i));
            l.AddWall({5, 0, z + 1}, {10, 3, 0.2f});
        }
        ASSERT_NE(BuildLevel(l), nullptr);
    }
};

}  // namespace

TEST_F(StepLanes, TheControllerClimbsALedgeAtItsStepOffsetButNotOneAbove) {
    for (int i = 0; i < 4; ++i) {
        const Lane& lane = kLanes[i];
        CharacterController* cc = Controller("walker " + std::to_string(i), {1, 0, 1.0f + 2 * i});
        ASSERT_FLOAT_EQ(cc->stepOffset, kOffset);
        Walk(*cc, {}, 3);
        Walk(*cc, {2, 0, 0}, 100);  // 4 m on: onto the ledge's top (x 4..6), or against its face at x 4
        if (lane.climbs) {
            EXPECT_NEAR(Feet(*cc), lane.ledge, 0.02f) << lane.ledge;
            EXPECT_GT(cc->transform().position().x, 4.5f) << lane.ledge;
        } else {
            EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f) << lane.ledge;
            EXPECT_NEAR(cc->transform().position().x, 4.0f - 0.3f, 0.03f) << lane.ledge;
        }
        EXPECT_TRUE(cc->isGrounded()) << lane.ledge;
    }
}

namespace {
class WalkerRoom : public LevelFixture {
protected:
    void SetUp() override { ASSERT_NE(BuildLevel(testlevels::TwoRooms()), nullptr); }
};
}  // namespace

TEST_F(WalkerRoom, TheControllerSlidesAlongAWallItWalksIntoAtAnAngle) {
    CharacterController* cc = Controller("walker", {2, 0, 1.5f});
    Walk(*cc, {}, 3);
    Walk(*cc, {2, 0, -2}, 50);  // 2 m along x and 2 m towards the south wall, whose face is at z 0
    Vector3 p = cc->transform().position();
    EXPECT_NEAR(p.z, 0.3f, 0.03f);
    EXPECT_GT(p.x, 3.9f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(WalkerRoom, TheControllerFallsThenLandsGroundedOnTheFloor) {
    CharacterController* cc = Controller("walker", {5, 2, 5});
    std::vector<bool> grounded;
    for (int i = 0; i < 50; ++i) {
        cc->Move({0, -4 * kStep, 0});
        grounded.push_back(cc->isGrounded());
        StepPhysics();
    }
    EXPECT_FALSE(grounded.front());
    EXPECT_TRUE(grounded.back());
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f);
}

TEST_F(WalkerRoom, EachMoveReportsEachColliderItTouchedOnce) {
    CharacterController* cc = Controller("walker", {2, 0, 0.5f});
    Walk(*cc, {}, 3);
    auto* probe = cc->gameObject()->AddComponent<PhysicsProbe>();
    // Along the south wall into the corner with the wall between the rooms: two walls of one merged
    // collider, and the floor.
    for (int move = 1; move <= 3; ++move) {
        cc->Move({4, -0.1f, -0.5f});
        EXPECT_EQ(probe->Count("hit Static Wall"), move);
        EXPECT_EQ(probe->Count("hit Static Floor"), move);
    }
    EXPECT_EQ(probe->hits.size(), 6u);
    EXPECT_NEAR(cc->transform().position().x, 9.9f - 0.3f, 0.03f);
}

TEST_F(LevelFixture, TheControllerWalksUpTheSampleStairsOntoTheUpperFloor) {
    ASSERT_NE(LoadLevel("test_rooms"), nullptr);
    CharacterController* cc = Controller("walker", {1.2f, 0, 0.6f});
    Walk(*cc, {}, 3);
    Walk(*cc, {0, 0, 2}, 200);  // 8 m towards +z: up the 16 steps from z 1.2 and on over the upper floor
    EXPECT_NEAR(Feet(*cc), 3.2f, 0.02f);
    EXPECT_GT(cc->transform().position().z, 7.0f);
    EXPECT_TRUE(cc->isGrounded());
}
