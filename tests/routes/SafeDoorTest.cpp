// The nun's safe standing open: its door, swung out into the room, is cut from the navigation mesh as the
// doors' leaves are, so that the ways about the safe (to the sun stone inside it) keep a walker's width off
// the door instead of leading the child into it. Whether the safe was opened with its key and crank in this
// run, or is shown open from the start to a player who completed the cemetery's chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "level/StrongBoxBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "PuzzleRouteWorld.h"

namespace {

using S = OpenCloseBehaviour::openState;

struct SafeCase {
    const char* name;
    bool completed;  // the cemetery's chapter completed before: the level shows the safe open
};

void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }

class SafeDoor : public PuzzleRouteWorld, public ::testing::WithParamInterface<SafeCase> {};

// Across, from `p` to the segment from `a` to `b`.
float AcrossTo(const Vector3& p, const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

}  // namespace

TEST_P(SafeDoor, TheOpenSafesDoorIsCutFromTheWalkersWays) {
    if (GetParam().completed) Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    GameObject* door = player.Object("safe door");
    ASSERT_NE(door, nullptr);
    auto* safe = door->GetComponent<StrongBoxBehaviour>();
    ASSERT_NE(safe, nullptr);
    if (!GetParam().completed) {
        // The key put in (the lock gives way), then the crank turned: the door swings open.
        EXPECT_EQ(safe->state, S::CLOSED_BY_KEY);
        safe->state = S::CLOSED;
        player.WaitUntil([&] { return safe->interactuable; }, 1);
        safe->Touched(true, false, nullptr);
    }
    ASSERT_TRUE(player.WaitUntil([&] { return safe->state == S::OPENED; }, 3));
    player.Wait(0.5f);  // the navigation's next steps
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    // The door's panel, from its hinge to its free edge, on the floor.
    const Transform& t = door->transform();
    const Vector3 hinge = t.TransformPoint({0, 0, 0}), edge = t.TransformPoint({0.72f, 0, 0});
    const float floor = t.parent()->position().y;
    float nearest = 1e9f;
    for (float s = 0; s <= 1.0f; s += 0.25f)
        for (const Vector3& side : {Vector3(0.3f, 0, 0), Vector3(-0.3f, 0, 0), Vector3(0, 0, 0.3f), Vector3(0, 0, -0.3f)}) {
            Vector3 at = hinge + (edge - hinge) * s + side;
            at.y = floor + 0.1f;
            const NavMesh::Hit h = mesh->NearestPoint(at);
            if (h.found && std::fabs(h.position.y - floor) < 0.3f) nearest = std::min(nearest, AcrossTo(h.position, hinge, edge));
        }
    EXPECT_GE(nearest, 0.3f) << "a way leads within " << nearest << " m of the open safe's door";
    // The sun stone inside stays within the child's reach past the door.
    GameObject* stone = player.Object("sun stone");
    ASSERT_NE(stone, nullptr);
    if (!GetParam().completed) {
        Vector3 feet;
        EXPECT_TRUE(player.StandingPointFor(stone->transform().position(), feet, stone));
    }
}

INSTANTIATE_TEST_SUITE_P(Opened, SafeDoor,
                         ::testing::Values(SafeCase{"WithItsKeyAndCrank", false}, SafeCase{"ShownOpenToAReturningPlayer", true}),
                         [](const auto& info) { return std::string(info.param.name); });
