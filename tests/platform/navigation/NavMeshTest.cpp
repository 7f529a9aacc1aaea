/*
 * Builds small levels in code and checks what the navigation mesh answers about them: nearest
 * points, paths, cuts, links and queued path requests. Geometry goes in through Build, which has
 * to succeed before the queries mean anything; cuts and links then change the built mesh in place,
 * and the next query has to show the change without another Build. Queued requests move only when
 * a test calls ProcessPathRequests, so each call stands for one step. Assertions made before a
 * change prove the starting state, so that the result after it can be put down to the change.
 */
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "NavTestLevels.h"

using namespace navlevels;

namespace {

// The room centres lie on either side of the wall at x = 10, so a path between them has to use the
// doorway.
const Vector3 kRoomA{5, 0, 5};
const Vector3 kRoomB{15, 0, 5};
// Across the doorway of TwoRooms: 0.5 m through the wall, a little wider than the door.
const NavMesh::Box kDoorCut{{10, 0, 5}, {0.25f, 1.0f, 1.2f}, 0};

// googletest makes a new fixture object for each test, so cuts and waiting requests never carry
// over. A failed Build in SetUp is fatal, and the test body is then not run.
class TwoRoomsMesh : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mesh.Build(TwoRooms())); }
    NavMesh mesh;
};

}  // namespace

TEST_F(TwoRoomsMesh, NearestPointSnapsOntoTheMeshAndReportsWalkable) {
    struct Case {
        const char* what;
        Vector3 p;
        bool walkableOnly;
        bool found;
        Vector3 expectedNear;  // where the answer must lie, within 0.35 m across
    };
    // The wall's face is at x = 9.9, so 9.6 leaves 0.3 m for the agent. The floor ends at z = 10:
    // from z = 15 the walkable-only search gives up, while the search over any polygon still
    // reaches the edge. 30 m up is too far for that one too.
    const std::vector<Case> cases = {
        {"on the floor", {5, 0, 5}, true, true, {5, 0, 5}},
        {"a little above the floor", {5, 1.5f, 5}, true, true, {5, 0, 5}},
        {"inside the wall: pushed out by the agent radius", {10, 1, 2}, true, true, {9.6f, 0, 2}},
        {"5 m past the floor's edge, walkable only", {5, 0, 15}, true, false, {}},
        {"5 m past the floor's edge, any polygon", {5, 0, 15}, false, true, {5, 0, 9.6f}},
        {"far above the level", {5, 30, 5}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMesh::Hit h = mesh.NearestPoint(c.p, c.walkableOnly);
        EXPECT_EQ(h.found, c.found);
        // Nothing here is found but unwalkable: a hit has to report walkable, and a miss must not.
        EXPECT_EQ(h.walkable, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(h.position.x, c.expectedNear.x, 0.35f);
        EXPECT_NEAR(h.position.z, c.expectedNear.z, 0.35f);
        // The surface lies at most one cell height above the floor.
        EXPECT_GE(h.position.y, -0.01f);
        EXPECT_LE(h.position.y, 0.11f);
    }
}

// Both ends are at z = 1, where the straight line runs into the wall (z 0..4), so the path needs
// at least one corner between its ends.
TEST_F(TwoRoomsMesh, PathThroughTheDoorwayGoesAroundTheWall) {
    NavPath p = mesh.FindPath({5, 0, 1}, {15, 0, 1});
    ASSERT_EQ(p.status, NavPath::Status::Complete);
    ASSERT_GE(p.corners.size(), 3u);
    // Every leg crosses x = 10 only inside the doorway.
    for (size_t i = 1; i < p.corners.size(); ++i) {
        Vector3 a = p.corners[i - 1], b = p.corners[i];
        // Only a leg whose ends lie strictly on opposite sides of x = 10 goes on, which also keeps
        // the divisor below from being zero.
        if ((a.x - 10) * (b.x - 10) >= 0) continue;
        // Share of the leg covered when it reaches x = 10. From (9, 4.5) to (11, 5.5) in x and z,
        // t is 0.5 and z is 5, the middle of the doorway.
        float t = (10 - a.x) / (b.x - a.x);
        float z = a.z + (b.z - a.z) * t;
        EXPECT_GT(z, 4.0f);
        EXPECT_LT(z, 6.0f);
    }
    EXPECT_NEAR(p.corners.back().x, 15, 0.01f);
    EXPECT_NEAR(p.corners.back().z, 1, 0.01f);
}

TEST_F(TwoRoomsMesh, CutAcrossTheDoorwaySeparatesTheRoomsAtOnceAndRemovingItJoinsThem) {
    // Without this, the failed query after the cut could just as well come from rooms that were
    // never joined.
    ASSERT_TRUE(mesh.IsPathPossible(kRoomA, kRoomB));
    int areasBefore = mesh.areaCount();

    // The box holds half extents: 5 - 1.2 to 5 + 1.2 covers z 3.8..6.2, more than the doorway's
    // 4..6. The id returned is what removes the cut again; 0 means it was refused.
    int cut = mesh.AddCut(kDoorCut);
    ASSERT_NE(cut, 0);
    EXPECT_FALSE(mesh.IsPathPossible(kRoomA, kRoomB));
    // Room A has to stay whole; only the way out of it is closed.
    EXPECT_TRUE(mesh.IsPathPossible(kRoomA, {2, 0, 8}));
    // One joined area becomes two, and the cut must not leave a sliver behind that counts as a
    // third.
    EXPECT_EQ(mesh.areaCount(), areasBefore + 1);
    EXPECT_TRUE(mesh.FindPath(kRoomA, kRoomB).error());

    mesh.RemoveCut(cut);
    EXPECT_TRUE(mesh.IsPathPossible(kRoomA, kRoomB));
    EXPECT_EQ(mesh.FindPath(kRoomA, kRoomB).status, NavPath::Status::Complete);
}

TEST_F(TwoRoomsMesh, MovingACutAwayFromTheDoorwayJoinsTheRooms) {
    int cut = mesh.AddCut(kDoorCut);
    ASSERT_FALSE(mesh.IsPathPossible(kRoomA, kRoomB));
    NavMesh::Box elsewhere = kDoorCut;
    elsewhere.center = {5, 0, 5};
    ASSERT_TRUE(mesh.MoveCut(cut, elsewhere));
    // Starts from a corner of the room, because the cut now sits on kRoomA itself.
    EXPECT_TRUE(mesh.IsPathPossible({2, 0, 2}, kRoomB));
    NavMesh::Hit h = mesh.NearestPoint({5, 0, 5});
    // Height is dropped to measure across the floor only. The box reaches just 0.25 m from its
    // centre in x, so more than 0.4 m means the hole also keeps a margin around it.
    EXPECT_GT(Vector3::Distance({5, 0, 5}, {h.position.x, 0, h.position.z}), 0.4f);
}

TEST_F(TwoRoomsMesh, ACutOnlyReachesTheFloorsWithinItsHeight) {
    NavMesh::Box high = kDoorCut;
    high.center.y = 2.5f;  // spans 1.5 .. 3.5 m, above the floor
    // A cut that meets no floor is still accepted and gets an id; it just closes nothing.
    ASSERT_NE(mesh.AddCut(high), 0);
    EXPECT_TRUE(mesh.IsPathPossible(kRoomA, kRoomB));
}

TEST_F(TwoRoomsMesh, ACutTurnsWithItsYaw) {
    // A thin cut 6 m long, centred in room A and turned +45 degrees: its long side runs along
    // (1, 0, 1), as an object's forward does when it is turned +45 degrees.
    ASSERT_NE(mesh.AddCut({{5, 0, 5}, {0.05f, 1.0f, 3.0f}, 45.0f}), 0);
    // How far the mesh shifts a point sideways: about 0 when the point is on the mesh, more when
    // it lies in the hole.
    auto moved = [this](Vector3 p) {
        NavMesh::Hit h = mesh.NearestPoint(p);
        return Vector3::Distance({p.x, 0, p.z}, {h.position.x, 0, h.position.z});
    };
    // These two points lie 1.5 * sqrt(2) = 2.12 m from the centre along the long side, within its
    // 3 m half length.
    EXPECT_GT(moved({6.5f, 0, 6.5f}), 0.2f);
    EXPECT_GT(moved({3.5f, 0, 3.5f}), 0.2f);
    // The mirrored points are as far from the centre but across the thin side. A yaw applied with
    // the opposite sign would swap the two pairs.
    EXPECT_LT(moved({6.5f, 0, 3.5f}), 0.01f);
    EXPECT_LT(moved({3.5f, 0, 6.5f}), 0.01f);
}

TEST(NavMeshBuild, NonWalkableTrianglesBlockButAreNeverStoodOn) {
    NavMeshGeometry g;
    Floor(g, 0, 0, 10, 10);
    // A 1 m high crate in the middle, marked not walkable: its top carries no mesh.
    g.AddBox({5, 0.5f, 5}, {2, 1, 2}, Quaternion::identity(), false);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g));
    // Asked at the height of the crate's top, the mesh must answer with the floor beside it, more
    // than the crate's 1 m half width away.
    NavMesh::Hit top = mesh.NearestPoint({5, 1.0f, 5});
    ASSERT_TRUE(top.found);
    EXPECT_LT(top.position.y, 0.2f);
    EXPECT_GT(Vector3::Distance({5, 0, 5}, {top.position.x, 0, top.position.z}), 1.0f);
    // Walking across goes around the crate.
    NavPath p = mesh.FindPath({5, 0, 1}, {5, 0, 9});
    ASSERT_EQ(p.status, NavPath::Status::Complete);
    EXPECT_GT(p.corners.size(), 2u);
}

// For the first triangle (10, 0, 0) x (10, 0, 10) = (0, -100, 0), a normal pointing down. A build
// that went by the winding would find no ground here.
TEST(NavMeshBuild, EitherWindingOfAFloorIsWalkable) {
    NavMeshGeometry g;
    g.AddTriangle({0, 0, 0}, {10, 0, 0}, {10, 0, 10});  // facing down
    g.AddTriangle({0, 0, 0}, {10, 0, 10}, {0, 0, 10});  // facing down
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g));
    EXPECT_TRUE(mesh.NearestPoint({5, 0, 5}).found);
}

TEST(NavMeshBuild, ALevelWithoutAWalkableSurfaceHasNoMesh) {
    struct Case {
        const char* what;
        NavMeshGeometry geometry;
    };
    NavMeshGeometry steep;
    steep.AddBox({0, 0, 0}, {10, 0.2f, 10}, Quaternion::Euler(0, 0, 60));
    NavMeshGeometry marked;
    Floor(marked, 0, 0, 10, 10);
    NavMeshGeometry unmarked;
    unmarked.AddBox({5, -0.1f, 5}, {10, 0.2f, 10}, Quaternion::identity(), false);
    std::vector<Case> cases = {{"empty", NavMeshGeometry()}, {"too steep", steep}, {"marked not walkable", unmarked}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavMesh mesh;
        // After a failed Build the queries still have to be callable and answer with their plain
        // failure values: nothing found, no path, Failed, and id 0 for a cut.
        EXPECT_FALSE(mesh.Build(c.geometry));
        EXPECT_FALSE(mesh.built());
        EXPECT_FALSE(mesh.NearestPoint({5, 0, 5}, false).found);
        EXPECT_FALSE(mesh.IsPathPossible({1, 0, 1}, {9, 0, 9}));
        EXPECT_EQ(mesh.FindPath({1, 0, 1}, {9, 0, 9}).status, NavPath::Status::Failed);
        EXPECT_EQ(mesh.AddCut(kDoorCut), 0);
    }
}

TEST(NavMeshLinks, ALadderLinkJoinsTwoFloorsAndRemovingItSeparatesThem) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(GroundAndPlatform()));
    const Vector3 ground{5, 0, 5}, platform{15, 3, 5};
    // The platform carries mesh of its own, so the missing path comes from the 3 m gap in height
    // and not from an end without a mesh.
    ASSERT_TRUE(mesh.NearestPoint(platform).found);
    ASSERT_FALSE(mesh.IsPathPossible(ground, platform));

    int link = mesh.AddLink(kLadderBottom, kLadderTop, 0.5f);
    ASSERT_NE(link, 0);
    EXPECT_TRUE(mesh.IsPathPossible(ground, platform));
    NavPath up = mesh.FindPath(ground, platform);
    ASSERT_EQ(up.status, NavPath::Status::Complete);
    int linkCorners = 0;
    for (size_t i = 0; i < up.corners.size(); ++i) {
        // linkStart runs parallel to corners and marks the corner where a link is entered; the
        // corner after it is where the link comes out.
        if (!up.linkStart[i]) continue;
        ++linkCorners;
        // A link's start can't be the last corner, and stopping here keeps the i + 1 below in
        // range.
        ASSERT_LT(i + 1, up.corners.size());
        EXPECT_NEAR(up.corners[i].y, 0.0f, 0.15f);
        EXPECT_NEAR(up.corners[i + 1].y, 3.0f, 0.15f);
    }
    EXPECT_EQ(linkCorners, 1);
    // One link serves both directions; no second one is added for the way down.
    EXPECT_EQ(mesh.FindPath(platform, ground).status, NavPath::Status::Complete);

    mesh.RemoveLink(link);
    EXPECT_FALSE(mesh.IsPathPossible(ground, platform));
    EXPECT_TRUE(mesh.FindPath(ground, platform).error());
}

TEST(NavMeshLinks, ALinkSurvivesARebuildOfItsTilesByACut) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(GroundAndPlatform()));
    ASSERT_NE(mesh.AddLink(kLadderBottom, kLadderTop, 0.5f), 0);
    // A cut next to the ladder's foot rebuilds the tiles the link starts and lands in.
    int cut = mesh.AddCut({{11, 0, 8}, {0.5f, 1, 0.5f}, 0});
    ASSERT_NE(cut, 0);
    EXPECT_TRUE(mesh.IsPathPossible({5, 0, 5}, {15, 3, 5}));
    // Taking the cut away changes the tiles once more, so the link has to come through a second
    // time.
    mesh.RemoveCut(cut);
    EXPECT_TRUE(mesh.IsPathPossible({5, 0, 5}, {15, 3, 5}));
}

TEST(NavMeshLinks, ALinkWhoseEndsAreFarApartIsRefused) {
    NavMesh mesh;
    NavMeshGeometry g;
    Floor(g, 0, 0, 40, 4);
    ASSERT_TRUE(mesh.Build(g));
    // Both ends are on the floor but 38 m apart. The next link starts 30 m off the floor's edge
    // instead.
    EXPECT_EQ(mesh.AddLink({1, 0, 2}, {39, 0, 2}, 0.5f), 0);
    EXPECT_EQ(mesh.AddLink({-30, 0, 2}, {1, 0, 2}, 0.5f), 0);
    EXPECT_EQ(mesh.linkCount(), 0);
}

TEST_F(TwoRoomsMesh, AQueuedRequestIsAnsweredOnceInALaterStep) {
    int calls = 0;
    NavPath got;
    mesh.RequestPath(kRoomA, kRoomB, [&](const NavPath& p) {
        ++calls;
        got = p;
    });
    // The callback must not run inside RequestPath, so a caller can finish its own setup first.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mesh.pendingRequestCount(), 1);
    mesh.ProcessPathRequests();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.status, NavPath::Status::Complete);
    // A second step finds nothing left; an answered request has to leave the queue.
    mesh.ProcessPathRequests();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mesh.pendingRequestCount(), 0);
}

TEST_F(TwoRoomsMesh, ARequestMadeByACallbackWaitsForTheNextStep) {
    int first = 0, second = 0;
    mesh.RequestPath(kRoomA, kRoomB, [&](const NavPath&) {
        ++first;
        // Added while the queue is being worked through. Were it answered in the same step, a
        // callback that always asks again would never let the step end.
        mesh.RequestPath(kRoomB, kRoomA, [&](const NavPath&) { ++second; });
    });
    mesh.ProcessPathRequests();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    mesh.ProcessPathRequests();
    EXPECT_EQ(second, 1);
}

TEST_F(TwoRoomsMesh, ACancelledRequestIsNeverAnswered) {
    int first = 0, cancelledEarly = 0, cancelledInStep = 0;
    int early = mesh.RequestPath(kRoomA, kRoomB, [&](const NavPath&) { ++cancelledEarly; });
    // Declared ahead of the callback that captures it by reference. It gets its id only from the
    // later request, and by the time the callback runs in ProcessPathRequests it holds that id.
    int inStep = 0;
    mesh.RequestPath(kRoomB, kRoomA, [&](const NavPath&) {
        ++first;
        // True because the second request is still waiting when the first is answered, which
        // relies on requests being answered in the order they were made.
        EXPECT_TRUE(mesh.CancelPathRequest(inStep));
    });
    inStep = mesh.RequestPath(kRoomA, kRoomB, [&](const NavPath&) { ++cancelledInStep; });
    EXPECT_TRUE(mesh.CancelPathRequest(early));
    // A request can be cancelled once; its id is unknown afterwards.
    EXPECT_FALSE(mesh.CancelPathRequest(early));

    mesh.ProcessPathRequests();
    // Stepping twice would also reveal a cancelled request that was only put off.
    mesh.ProcessPathRequests();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(cancelledEarly, 0);
    EXPECT_EQ(cancelledInStep, 0);
    EXPECT_FALSE(mesh.CancelPathRequest(inStep));
}

TEST_F(TwoRoomsMesh, ARebuildDropsWaitingRequestsWithoutAnsweringThem) {
    int calls = 0;
    mesh.RequestPath(kRoomA, kRoomB, [&](const NavPath&) { ++calls; });
    // The level is the same, so the old request could still be answered; it must be dropped all
    // the same.
    ASSERT_TRUE(mesh.Build(TwoRooms()));
    mesh.ProcessPathRequests();
    EXPECT_EQ(calls, 0);
}
