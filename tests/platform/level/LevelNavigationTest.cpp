// Navigation in levels built from blocks: door cuts, ladder links, agents and queued path requests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "support/CountingAgent.h"
#include "support/LevelFixture.h"

namespace {


// Adds walkers to the level fixture. The tests read their counters of arrivals, completed searches
// and movement steps, so a repeated or missing event shows up as well as a wrong position.
class NavLevel : public LevelFixture {
protected:
    CountingAgent* Spawn(const Vector3& at) { return CountingAgent::PlaceOn(Make("walker"), at); }
};

// Distance over the ground, leaving out y, so that a small difference in height between the feet
// and the marker does not count.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST_F(NavLevel, ACutAcrossTheDoorwaySeparatesTheRoomsAtOnceAndRemovingItJoinsThemAtOnce) {
    ASSERT_NE(BuildLevel(testlevels::TwoRooms()), nullptr);
    const Vector3 a = Marker("room A"), b = Marker("room B");
    NavMeshCut* door = level().DoorCut("door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(navMesh().IsPathPossible(a, b));
    // No frame passes between the switch and the question.
    door->SetEnabled(true);
    // The mesh has to take in the cut when it is switched or asked; an update left to the next
    // frame would fail here.
    EXPECT_FALSE(navMesh().IsPathPossible(a, b));
    EXPECT_TRUE(navMesh().FindPath(a, b).error());
    door->SetEnabled(false);
    EXPECT_TRUE(navMesh().IsPathPossible(a, b));
    // Switching off the cut's object opens the doorway as well.
    door->SetEnabled(true);
    // The cut itself stays enabled and only its object goes inactive, so the mesh must heed both
    // states.
    door->gameObject()->SetActive(false);
    EXPECT_TRUE(navMesh().IsPathPossible(a, b));
}

TEST_F(NavLevel, ADoorBuiltClosedStartsWithItsCutApplied) {
    LevelDescription l = testlevels::TwoRooms();
    // The blocks are changed by reference before BuildLevel, since the door's starting state comes
    // from the description.
    for (LevelBlock& b : l.blocks)
        if (b.kind == LevelBlockKind::Door) b.closed = true;
    ASSERT_NE(BuildLevel(l), nullptr);
    EXPECT_TRUE(level().DoorCut("door")->applied());
    EXPECT_FALSE(navMesh().IsPathPossible(Marker("room A"), Marker("room B")));
    // The rooms themselves are whole: each side of the doorway is still walkable.
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("room A"), {9.3f, 0, 5}));
    // This point and the one above lie 0.7 m to either side of the dividing wall at x 10, level
    // with the middle of the doorway.
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("room B"), {10.7f, 0, 5}));
}

TEST_F(NavLevel, AnAgentWalksTheCorridorRoundItsCornerAndArrivesOnce) {
    ASSERT_NE(BuildLevel(testlevels::LCorridor()), nullptr);
    const Vector3 end = Marker("corridor end");
    CountingAgent* agent = Spawn(Marker("corridor start"));
    agent->destination = end;
    bool leftCorridor = false;
    // The loop does not stop on arrival, so a second arrival would be counted too.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        Vector3 p = agent->transform().position();
        // The two legs overlap in the corner square, x 8 to 10 and z 0 to 2. A point such as (5,
        // 5) is in neither, which is how a short cut across the corner is caught.
        bool firstLeg = p.x > 0 && p.x < 10 && p.z > 0 && p.z < 2;
        bool secondLeg = p.x > 8 && p.x < 10 && p.z > 0 && p.z < 10;
        leftCorridor |= !firstLeg && !secondLeg;
    }
    EXPECT_FALSE(leftCorridor);
    EXPECT_EQ(agent->arrivals, 1);
    // The agent may stop anywhere within its end distance, not just on the marker itself.
    EXPECT_LE(Flat(agent->feetPosition(), end), agent->endReachedDistance + 0.01f);
    EXPECT_GT(agent->completions, 10);  // it kept searching on arrival without arriving again
}

TEST_F(NavLevel, AMovementHookThatHoldsThePositionKeepsTheAgentStill) {
    ASSERT_NE(BuildLevel(testlevels::LCorridor()), nullptr);
    const Vector3 start = Marker("corridor start");
    CountingAgent* agent = Spawn(start);
    agent->hold = true;
    agent->destination = Marker("corridor end");
    Advance(3);
    EXPECT_EQ(agent->transform().position(), start);
    // Shows that the agent was still trying to move, so it stood still because of the hook and not
    // for want of a path.
    EXPECT_GT(agent->movementSteps, 100);
    EXPECT_EQ(agent->arrivals, 0);
}

TEST_F(NavLevel, ALadderJoinsTheFloorsAndSwitchingItOffSeparatesThem) {
    ASSERT_NE(BuildLevel(testlevels::LadderPlatform()), nullptr);
    const Vector3 ground = Marker("ground"), platform = Marker("platform");
    NavMeshLink* ladder = level().Ladder("ladder");
    EXPECT_TRUE(navMesh().IsPathPossible(ground, platform));
    ladder->SetEnabled(false);
    EXPECT_FALSE(navMesh().IsPathPossible(ground, platform));
    ladder->SetEnabled(true);
    EXPECT_TRUE(navMesh().IsPathPossible(ground, platform));

    NavPath path = navMesh().FindPath(ground, platform);
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    // linkStart flags the corners where a link begins. The way up uses the ladder once, so exactly
    // one flag is set.
    int linkCorners = 0;
    for (bool l : path.linkStart) linkCorners += l;
    EXPECT_EQ(linkCorners, 1);
}

TEST_F(NavLevel, AnAgentClimbsTheLadderToThePlatform) {
    ASSERT_NE(BuildLevel(testlevels::LadderPlatform()), nullptr);
    CountingAgent* agent = Spawn(Marker("ground"));
    agent->destination = Marker("platform");
    Advance(15);
    EXPECT_EQ(agent->arrivals, 1);
    // The height shows that it really climbed, and did not merely stop underneath the platform.
    EXPECT_NEAR(agent->feetPosition().y, 3.0f, 0.15f);
}

TEST_F(NavLevel, AQueuedPathRequestIsAnsweredOnceInALaterStep) {
    ASSERT_NE(BuildLevel(testlevels::TwoRooms()), nullptr);
    std::vector<NavPath> answers;
    // The callback keeps a reference to `answers`, which must outlive the request, and stores a
    // copy of the path.
    navMesh().RequestPath(Marker("room A"), Marker("room B"), [&](const NavPath& p) { answers.push_back(p); });
    EXPECT_TRUE(answers.empty());
    StepPhysics();
    ASSERT_EQ(answers.size(), 1u);
    // Further steps must not answer the same request again.
    StepPhysics(10);
    EXPECT_EQ(answers.size(), 1u);
    const NavPath& p = answers.front();
    EXPECT_EQ(p.status, NavPath::Status::Complete);
    // Through the doorway (z 4.4..5.6 at x 10), and no shorter than the straight line.
    bool throughDoor = false;
    for (size_t i = 1; i < p.corners.size(); ++i) {
        const Vector3 &a = p.corners[i - 1], &b = p.corners[i];
        // The product is zero or less when the segment touches or crosses x 10. The second
        // condition skips segments running along the wall, where the division below would be by
        // almost zero.
        if ((a.x - 10) * (b.x - 10) <= 0 && std::fabs(b.x - a.x) > 1e-4f) {
            // The z at which the segment meets x 10: from (9, 4.8) to (11, 5.2) it is 4.8 + 0.4 *
            // 1 / 2 = 5.0, inside the doorway.
            float z = a.z + (b.z - a.z) * (10 - a.x) / (b.x - a.x);
            throughDoor |= z > 4.4f && z < 5.6f;
        }
    }
    EXPECT_TRUE(throughDoor);
    EXPECT_GE(p.Length(), 10.0f - 1e-3f);
}
