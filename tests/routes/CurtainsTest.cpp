// The school's curtains and hedges, as the school hangs them: a child behind one is hidden from the nun on its
// other side, and a nun chasing him there goes idle; on her side of it, a step nearer, she sees him. (One hung
// on a wall has no behind.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "player/PlayerController.h"
#include "RouteWorld.h"

TEST_F(RouteWorld, EveryCurtainOfTheSchoolHidesTheChildBehindItFromTheNun) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::NORMAL)) << player.Journal();
    using N = ZombieBehaviour::NunState;
    ZombieBehaviour* nun = NunsManager::MainNun();
    PlayerController* child = player.child();
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_TRUE(nun && child && mesh);
    player.avoidNun = false;
    const float half = child->controller ? child->controller->height / 2 : 0.675f;
    const auto onFloor = [&](const Vector3& at, Vector3& feet) {
        const NavMesh::Hit h = mesh->NearestPoint(at);
        feet = h.position;
        return h.found && std::hypot(h.position.x - at.x, h.position.z - at.z) < 0.3f && std::fabs(h.position.y - at.y) < 0.5f;
    };
    int curtains = 0;
    for (int n = 1;; ++n) {
        GameObject* blocker = player.Object("sight blocker " + std::to_string(n));
        if (!blocker) break;
        SCOPED_TRACE(blocker->name);
        auto* box = blocker->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(blocker->CompareTag("BlockNunSight"));
        // Across its thin side, the nun 2.5 m out on one side and the child 1 m out on the other, on the floor.
        const Vector3 base = blocker->transform().position();
        const bool acrossX = box->size.x < box->size.z;
        const Vector3 normal = acrossX ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
        const float thick = (acrossX ? box->size.x : box->size.z) / 2;
        // Where a wall stands right behind it (a curtain hung on a wall), nobody stands behind it.
        const auto clear = [&](const Vector3& a, const Vector3& b) {
            const Vector3 from = a + Vector3::up() * 1.2f, way = b - a;
            return !Physics::Raycast(from, way.normalized(), way.magnitude(), nun->layersToCheckifSeePlayer,
                                     QueryTriggerInteraction::Ignore);
        };
        Vector3 herFeet, hisFeet, nearFeet;
        bool placed = false;
        for (const float side : {1.0f, -1.0f}) {
            placed = onFloor(base - normal * side * (thick + 2.5f), herFeet) && onFloor(base + normal * side * (thick + 1.0f), hisFeet) &&
                     onFloor(base - normal * side * (thick + 1.0f), nearFeet) && clear(herFeet, hisFeet);
            if (placed) break;
        }
        if (!placed) continue;
        ++curtains;
        for (const bool behind : {true, false}) {
            SCOPED_TRACE(behind ? "behind it" : "on her side");
            nun->ChangeState(N::IDLE, "placed");
            nun->PlaceFeetAt(herFeet);
            child->transform().SetPosition((behind ? hisFeet : nearFeet) + Vector3::up() * half);
            player.Frame(2);
            nun->state = N::FOLLOWING_PLAYER;
            nun->IA();
            EXPECT_EQ(nun->canSeePlayer, !behind);
            EXPECT_EQ(nun->state == N::IDLE, behind);
        }
    }
    EXPECT_GE(curtains, 3);
}
