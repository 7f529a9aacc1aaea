// The rungs of the school's ladders stand on the floor at the foot of each ladder, a board from the floor up
// to the hole above: the ways of the navigation mesh go round them, not through them, so that a walker behind
// a ladder (the child stepped back off it when something lay at its foot) is led round to its front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "RouteWorld.h"

namespace {
// How far across `p` lies from the upright board of `rungs` (its box, seen from above).
float FromTheBoard(const Vector3& p, const GameObject& rungs) {
    const Vector3 c = rungs.transform().position(), half = rungs.transform().localScale * 0.5f;
    const float dx = std::max(0.0f, std::fabs(p.x - c.x) - half.x), dz = std::max(0.0f, std::fabs(p.z - c.z) - half.z);
    return std::hypot(dx, dz);
}
}  // namespace

TEST_F(RouteWorld, TheWaysOfTheNavigationMeshGoRoundTheLaddersRungs) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    for (const char* ladder : {"bunker ladder", "sewer ladder"}) {
        GameObject* rungs = player.Object(std::string(ladder) + " rungs");
        ASSERT_NE(rungs, nullptr) << ladder;
        const Vector3 c = rungs->transform().position(), half = rungs->transform().localScale * 0.5f;
        const float floor = c.y - half.y;
        // From half a metre behind the board, at either end of it and its middle, to half a metre in front.
        for (float along : {-1.0f, 0.0f, 1.0f})
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 from(c.x + along * half.x, floor, c.z + side * (half.z + 0.5f));
                const Vector3 to(c.x + along * half.x, floor, c.z - side * (half.z + 0.5f));
                const NavMesh::Hit a = mesh->NearestPoint(from), b = mesh->NearestPoint(to);
                ASSERT_TRUE(a.found && b.found) << ladder;
                const NavPath path = mesh->FindPath(a.position, b.position);
                ASSERT_FALSE(path.error()) << ladder;
                float nearest = 1e9f;
                for (size_t i = 1; i < path.corners.size(); ++i)
                    for (int k = 0; k <= 50; ++k)
                        nearest = std::min(nearest, FromTheBoard(Vector3::Lerp(path.corners[i - 1], path.corners[i], k / 50.0f), *rungs));
                EXPECT_GT(nearest, 0.2f) << "the way from " << from.x << " " << from.z << " to " << to.x << " " << to.z
                                         << " passes " << nearest << " m from the rungs of the " << ladder;
            }
    }
}
