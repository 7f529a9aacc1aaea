// The school's quick hiding spots as a player uses them: standing in one, the hide key lays the child in it and
// the key again lets him out where he can walk on, on the free floor beside it, from where a way leads on; the
// place where a nun uncovers him lies on her ways, and the doll set walking from it stands on the floor, in
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/FastHide.h"
#include "player/PlayerController.h"
#include "RouteWorld.h"

TEST_F(RouteWorld, EveryQuickSpotLetsTheChildOutOntoFloorHeWalksOnAndLiesOnTheNunsWays) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    PlayerController* child = player.child();
    ASSERT_TRUE(mesh && child);
    int spots = 0;
    for (FastHide* spot : GameObject::FindObjectsOfType<FastHide>()) {
        ++spots;
        const std::string name = spot->gameObject()->name + " at " + std::to_string(spot->transform().position().x) +
                                 " " + std::to_string(spot->transform().position().z);
        SCOPED_TRACE(name);
        ASSERT_TRUE(spot->nunPositionDiscover);
        // Into its volume, hidden with the hide key and out again with it.
        child->controller->Teleport(spot->transform().position() + Vector3::up() * (child->controller->height / 2 + 0.05f));
        player.Frame(10);
        ASSERT_EQ(child->currentHide.get(), spot) << "standing in its volume offers the spot";
        player.Tap(KeyCode::F);
        ASSERT_TRUE(player.WaitUntil([&] { return child->isHidden; }, 1));
        player.Wait(1);
        player.Tap(KeyCode::F);
        ASSERT_TRUE(player.WaitUntil([&] { return !child->isHidden; }, 1));
        player.Wait(1);

        const Vector3 feet = player.Feet();
        const NavMesh::Hit under = mesh->NearestPoint(feet);
        EXPECT_TRUE(under.found) << "no walkable floor where he came out";
        if (!under.found) continue;
        EXPECT_LT(std::hypot(under.position.x - feet.x, under.position.z - feet.z), 0.3f) << "out on the walkable floor";
        EXPECT_LT(std::fabs(under.position.y - feet.y), 0.25f) << "on the floor, not on or in the furniture";
        // A way leads on from there (the room he is in may still be locked: a way within it will do).
        bool onward = false;
        for (int i = 0; i < 8 && !onward; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            const NavMesh::Hit there = mesh->NearestPoint(under.position + Vector3(std::cos(a) * 2.5f, 0, std::sin(a) * 2.5f));
            onward = there.found && std::hypot(there.position.x - feet.x, there.position.z - feet.z) > 1.5f &&
                     mesh->IsPathPossible(under.position, there.position);
        }
        EXPECT_TRUE(onward) << "a way leads on from where he came out";
        // The doll starts where he came out: on the floor, in nothing.
        const Vector3 discover = spot->nunPositionDiscover->transform().position();
        RaycastHit floor;
        ASSERT_TRUE(Physics::Raycast(discover + Vector3::up() * 0.05f, Vector3::down(), floor, 1.0f,
                                     Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
        EXPECT_TRUE(floor.collider->CompareTag("Floor")) << "the doll's start stands on " << floor.collider->gameObject()->name;
        const Vector3 dollAt = floor.point + Vector3::up() * 0.25f;
        for (Collider* in : Physics::OverlapSphere(dollAt, 0.12f, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            EXPECT_TRUE(in->CompareTag("Floor") || in->CompareTag("Player")) << "the doll starts inside " << in->gameObject()->name;
        const NavMesh::Hit hers = mesh->NearestPoint(discover);
        ASSERT_TRUE(hers.found);
        EXPECT_LT(std::hypot(hers.position.x - discover.x, hers.position.z - discover.z), 0.3f)
            << "a nun walks to where she uncovers him";
    }
    EXPECT_GT(spots, 10);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
