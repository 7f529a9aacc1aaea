/*
 * Walks agents over small built levels and checks when they search, move and arrive. A search is
 * asked for by the agent and answered later in a navigation step, so the tests advance time
 * between setting a destination and reading a path. CountingAgent supplies the counters and the
 * switches that hold the agent or refuse its searches. Arrival is tested as an event that comes
 * once for each destination, apart from the state of having reached the end of a path.
 */
#include "platform/navigation/NavAgent.h"

#include <gtest/gtest.h>

#include <vector>

#include "NavTestLevels.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "support/CountingAgent.h"

using namespace navlevels;

namespace {


// Distance over the floor only. The mesh lies slightly above the floor, so a full distance would
// include that offset.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class AgentWorld : public NavWorld {
protected:
    CountingAgent* Spawn(const Vector3& at) { return CountingAgent::PlaceOn(Make("walker"), at); }
};

// One point in each leg of the L, so a straight line between them leaves the corridor and the
// agent has to take the corner.
const Vector3 kCorridorStart{1, 0, 1};
const Vector3 kCorridorEnd{9, 0, 9};

}  // namespace

TEST_F(AgentWorld, WalksRoundTheCornerAndArrivesOnce) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    a->destination = kCorridorEnd;

    bool leftCorridor = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        Vector3 p = a->transform().position();
        leftCorridor |= !InLCorridor(p.x, p.z);
    }
    EXPECT_FALSE(leftCorridor);
    // The loop runs on well after the walk of at most 8 s, so repeated arrivals at the same
    // destination would be counted here.
    EXPECT_EQ(a->arrivals, 1);
    EXPECT_TRUE(a->reachedEndOfPath());
    EXPECT_LE(Flat(a->feetPosition(), kCorridorEnd), a->endReachedDistance + 0.01f);
    EXPECT_NEAR(a->feetPosition().y, 0.05f, 0.06f);  // on the mesh, which lies up to 0.1 above the floor
    // Still re-planning to the same destination, without arriving again.
    EXPECT_GT(a->completions, 40);
    // The last leg ran along +z: it faces that way.
    EXPECT_LT(Vector3::Angle(a->transform().forward(), Vector3::forward()), 5.0f);

    // A new destination makes the agent able to arrive again, and the counter goes from 1 to 2.
    a->destination = kCorridorStart;
    Advance(12);
    EXPECT_EQ(a->arrivals, 2);
    EXPECT_LE(Flat(a->feetPosition(), kCorridorStart), a->endReachedDistance + 0.01f);
}

TEST_F(AgentWorld, TakesAboutAsLongAsThePathAtItsSpeed) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    a->destination = kCorridorEnd;
    // Gives the first search time to be answered, because the length is read from the finished
    // path.
    Advance(0.05f);
    ASSERT_TRUE(a->hasPath());
    float length = a->path().Length();
    // At 2 m/s, a little less than the path's time is not enough; a little more is.
    Advance(length / 2.0f - 0.4f);
    // For a path of 14 m, or 7 s, this check falls at about 6.65 s and the next at about 7.25 s.
    // The margin before it also leaves room for stopping within endReachedDistance of the end.
    EXPECT_EQ(a->arrivals, 0);
    Advance(0.6f);
    EXPECT_EQ(a->arrivals, 1);
}

TEST_F(AgentWorld, AMovementHookThatHoldsThePositionKeepsItStill) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    a->hold = true;
    a->destination = kCorridorEnd;
    Quaternion facing = a->transform().rotation();
    Advance(3);
    EXPECT_EQ(a->transform().position(), kCorridorStart);
    EXPECT_TRUE(a->transform().rotation() == facing);
    // The hook goes on being called and paths go on being answered while the agent is held; only
    // the position and rotation stay as they were.
    EXPECT_GT(a->movementSteps, 100);
    EXPECT_GT(a->completions, 0);
    EXPECT_EQ(a->arrivals, 0);
    // Let go: it walks on from where it was held.
    a->hold = false;
    Advance(12);
    EXPECT_EQ(a->arrivals, 1);
}

TEST_F(AgentWorld, TheSearchAndMoveSwitches) {
    struct Case {
        // The two switches under test; the three flags after them are the expected results.
        bool canSearch, canMove;
        bool moves, searches, steps;
    };
    // Searching follows canSearch and stepping follows canMove, but the agent gets anywhere only
    // with both. In the third row it runs movement steps without a path and so stays put.
    const std::vector<Case> cases = {
        {true, true, true, true, true},
        {true, false, false, true, false},
        {false, true, false, false, true},
        {false, false, false, false, false},
    };
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canSearch " << c.canSearch << ", canMove " << c.canMove);
        CountingAgent* a = Spawn(kCorridorStart);
        a->canSearch = c.canSearch;
        a->canMove = c.canMove;
        a->destination = kCorridorEnd;
        Advance(1);
        // At 2 m/s a free agent covers nearly 2 m in this second, so 0.5 m separates walking from
        // standing clearly.
        EXPECT_EQ(Flat(a->transform().position(), kCorridorStart) > 0.5f, c.moves);
        EXPECT_EQ(a->completions > 0, c.searches);
        EXPECT_EQ(a->movementSteps > 0, c.steps);
        // Takes this agent out of the world before the next case spawns one at the same place.
        a->gameObject()->SetActive(false);
    }
}

TEST_F(AgentWorld, ReplansAtItsIntervalWhileSearchIsOn) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    // Held in place, so the agent cannot arrive and the counts depend on the interval alone.
    a->hold = true;
    a->destination = kCorridorEnd;
    Advance(2);
    // One search at once, then one each 0.2 s.
    EXPECT_NEAR(a->searches, 10, 1);
    EXPECT_NEAR(a->completions, 10, 1);
    a->repathInterval = 1.0f;
    // Counts from here on only: 2 s at an interval of 1 s gives 2 more, give or take one for where
    // the last search fell.
    int before = a->completions;
    Advance(2);
    EXPECT_NEAR(a->completions - before, 2, 1);
}

TEST_F(AgentWorld, ASearchRefusedByItsHookAsksForNothing) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    a->allowSearch = false;
    a->destination = kCorridorEnd;
    Advance(1);
    // The hook is asked, and counted, even though it refuses; the refusal comes before a request
    // reaches the mesh's queue.
    EXPECT_GT(a->searches, 0);
    EXPECT_EQ(a->completions, 0);
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(mesh().pendingRequestCount(), 0);
    EXPECT_EQ(a->transform().position(), kCorridorStart);
}

TEST_F(AgentWorld, AnAskedSearchIsAnsweredOnceAndACancelledOneNever) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* asked = Spawn(kCorridorStart);
    CountingAgent* cancelled = Spawn(kCorridorStart);
    for (CountingAgent* a : {asked, cancelled}) {
        // With automatic search off, the SearchPath call below is the only request each agent
        // makes, which is what lets the counts be exact.
        a->canSearch = false;
        a->hold = true;
        a->destination = kCorridorEnd;
        a->SearchPath();
        EXPECT_TRUE(a->pathPending());
    }
    // Cancelled before a step has run, while the request is still waiting.
    cancelled->CancelCurrentPathRequest();
    EXPECT_FALSE(cancelled->pathPending());
    EXPECT_EQ(asked->completions, 0);  // answered in a navigation step, not in the call

    Advance(1);
    EXPECT_EQ(asked->completions, 1);
    EXPECT_FALSE(asked->pathPending());
    EXPECT_TRUE(asked->hasPath());
    EXPECT_EQ(cancelled->completions, 0);
    EXPECT_FALSE(cancelled->hasPath());
}

TEST_F(AgentWorld, ADestinationBehindAClosedDoorLeavesItStanding) {
    ASSERT_TRUE(nav().BuildMesh(TwoRooms()));
    GameObject* door = Make("door");
    door->transform().SetPosition({10, 0, 5});
    door->AddComponent<NavMeshCut>()->SetRectangle({0.5f, 2.4f});
    CountingAgent* a = Spawn({5, 0, 5});
    a->destination = {15, 0, 5};
    Advance(2);
    EXPECT_GT(a->failedCompletions, 0);
    // Every answer so far was a failure, so no partial path to the near side of the door was
    // accepted as a success.
    EXPECT_EQ(a->failedCompletions, a->completions);
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 5}), 0.01f);
    EXPECT_EQ(a->arrivals, 0);

    // The door opens: the next re-plan finds the way.
    door->SetActive(false);
    // The 10 m between the rooms take 5 s, which leaves time for the re-plan that has to come
    // first.
    Advance(8);
    EXPECT_EQ(a->arrivals, 1);
}

TEST_F(AgentWorld, ReachingTheEndOfAPathForAnOldDestinationIsNoArrival) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    a->canSearch = false;
    a->destination = {5, 0, 1};
    a->SearchPath();
    // One step is enough for the answer, so the agent holds the path to the old destination before
    // that is changed.
    Step();
    a->destination = kCorridorEnd;  // no search follows: it walks the old path out
    Advance(5);
    // The old path ends 4 m away and is walked out in about 2 s. Reaching its end sets this state,
    // but an arrival also needs the path to belong to the current destination.
    EXPECT_TRUE(a->reachedEndOfPath());
    EXPECT_EQ(a->arrivals, 0);
    a->SearchPath();
    Advance(8);
    EXPECT_EQ(a->arrivals, 1);
}

TEST_F(AgentWorld, ClimbsALadderLinkToThePlatform) {
    ASSERT_TRUE(nav().BuildMesh(GroundAndPlatform()));
    GameObject* top = Make("ladder top");
    top->transform().SetPosition(kLadderTop);
    GameObject* bottom = Make("ladder bottom");
    bottom->transform().SetPosition(kLadderBottom);
    auto* link = top->AddComponent<NavMeshLink>();
    link->end = bottom;
    // Applies the link now that its far end is set, so that the first search can already use it.
    link->Refresh();

    CountingAgent* a = Spawn({5, 0, 5});
    a->destination = {15, 3, 5};
    Advance(15);
    EXPECT_TRUE(a->sawLink);
    EXPECT_EQ(a->arrivals, 1);
    // The platform is at height 3 and its mesh lies a little above it, as on the ground.
    EXPECT_NEAR(a->feetPosition().y, 3.05f, 0.1f);
    EXPECT_LE(Flat(a->feetPosition(), {15, 3, 5}), a->endReachedDistance + 0.01f);

    // And back down.
    a->destination = {5, 0, 5};
    Advance(15);
    EXPECT_EQ(a->arrivals, 2);
    EXPECT_NEAR(a->feetPosition().y, 0.05f, 0.1f);
}

TEST_F(AgentWorld, WithoutAMeshAnAgentStandsQuietly) {
    CountingAgent* a = Spawn(kCorridorStart);
    a->destination = kCorridorEnd;
    Advance(1);
    EXPECT_EQ(a->completions, 0);
    // Without a mesh no request may stay open, or the agent would wait for an answer that cannot
    // come.
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->transform().position(), kCorridorStart);
}

TEST_F(AgentWorld, ANewMeshDoesNotStrandASearchThatWasWaiting) {
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));
    CountingAgent* a = Spawn(kCorridorStart);
    a->canSearch = false;
    a->destination = kCorridorEnd;
    a->SearchPath();
    ASSERT_TRUE(a->pathPending());
    // Replaces the mesh while the request made on the previous one is still unanswered.
    ASSERT_TRUE(nav().BuildMesh(LCorridor()));  // the level is built again before the answer
    a->canSearch = true;
    Advance(12);
    // Fails only if the agent is still waiting and never got an answer; a request pending from a
    // later re-plan is allowed.
    EXPECT_FALSE(a->pathPending() && a->completions == 0);
    EXPECT_EQ(a->arrivals, 1);
}

// The end of a path on an upper floor counts as reached only on that floor, not from right below it.
TEST_F(AgentWorld, TheEndOfAPathOnTheFloorAboveIsNotReachedFromBelowIt) {
    NavMeshGeometry level;
    Floor(level, 0, 0, 20, 10);
    Floor(level, 12, 2, 18, 8, 3.0f);  // a gallery 3 m up, with room to walk beneath it
    ASSERT_TRUE(nav().BuildMesh(level));
    struct Case {
        const char* where;
        Vector3 feet;
        int arrivals;
    } cases[] = {{"right below it", {17, 0, 7}, 0}, {"on its floor", {17, 3, 7}, 1}};
    for (const Case& c : cases) {
        CountingAgent* a = Spawn({13, 3, 3});
        // Held, so the position set below is not changed by walking, and the agent does not arrive
        // by itself first.
        a->hold = true;
        a->destination = {17, 3, 7};
        Advance(0.2f);
        ASSERT_TRUE(a->hasPath()) << c.where;
        ASSERT_EQ(a->arrivals, 0) << c.where;
        a->canSearch = false;  // it keeps the path it has
        // Both cases put the feet exactly over or under the path's end at x 17, z 7. Only the
        // height differs, 0 against 3, so a test of flat distance alone would count both as
        // reached.
        a->SetSimulatedPosition(c.feet);
        Advance(0.5f);
        EXPECT_EQ(a->arrivals, c.arrivals) << c.where;
        EXPECT_EQ(a->reachedEndOfPath(), c.arrivals > 0) << c.where;
        a->gameObject()->SetActive(false);
    }
}
