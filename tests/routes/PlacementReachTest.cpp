// Every place where the item placement may put a loose item can be reached by the child: from a point of
// the navigation mesh that the child can walk to from his start, his eyes (1.275 m) are within the interaction
// distance of the item and nothing of the school stands between. A top above his eyes (a shelf of 1.8 m)
// or a place deep in a wide top (the middle of the garage bench) is out of his reach.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chapters/TombsManager.h"
#include "level/ItemPositionBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "player/TakeableObject.h"
#include "RouteWorld.h"

namespace {

// Every door and gate of the school stood open, and the cemetery's gate with them: the child comes through each
// of them on one route or another, and what lies behind one is judged by where it lies, not by the lock.
void OpenEveryWay() {
    for (OpenCloseBehaviour* door : GameObject::FindObjectsOfType<OpenCloseBehaviour>(false)) {
        if (door->type != OpenCloseBehaviour::objectType::DOOR) continue;
        door->Moving().SetLocalEulerAngles(door->rotationOpened);
        door->state = OpenCloseBehaviour::openState::OPENED;
    }
    if (TombsManager* tombs = TombsManager::instance; tombs && !tombs->cemeteryOpen()) tombs->OpenCemetery();
}

}  // namespace

TEST_F(RouteWorld, EveryPlaceOfTheItemPlacementIsWithinTheChildsReach) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    std::vector<std::string> out;
    int slots = 0;
    for (ItemPositionBehaviour* slot : GameObject::FindObjectsOfType<ItemPositionBehaviour>(true)) {
        ++slots;
        const Vector3 at = slot->transform().position();
        // An item lying there is what he reaches for; a place left empty, the point itself.
        GameObject* lying = nullptr;
        for (TakeableObject* item : GameObject::FindObjectsOfType<TakeableObject>(false))
            if ((item->transform().position() - at).magnitude() < 0.05f) lying = item->gameObject();
        Vector3 feet;
        if (!player.StandingPointFor(at, feet, lying)) {
            Transform* parent = slot->transform().parent();
            out.push_back((parent ? parent->gameObject()->name + "/" : "") + slot->gameObject()->name + " at " +
                          std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
        }
    }
    EXPECT_GT(slots, 10);
    std::string list;
    for (const std::string& s : out) list += "\n  " + s;
    EXPECT_TRUE(out.empty()) << out.size() << " of " << slots << " places out of reach:" << list;
}

// The safe's key lies on the nun's bed, where the child standing at the bed's side reaches it: the sun stone
// in her safe, and with it the cemetery's chapter, needs it.
TEST_F(RouteWorld, TheSafeKeyOnTheNunsBedIsWithinTheChildsReach) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    GameObject* key = player.Object("safe key");
    ASSERT_NE(key, nullptr);
    Vector3 feet;
    const Vector3 at = key->transform().position();
    EXPECT_TRUE(player.StandingPointFor(at, feet, key)) << "at " << at.x << " " << at.y << " " << at.z;
}

// Every item the school lays about to be taken, where it lies once the level has settled, is within the child's
// reach from a spot of the floor he can walk to: none lies deep in a bed, a bench or a table where his eyes
// stay beyond the interaction distance from every side he can stand at. What waits in a drawer or a machine
// until it is handed out is not lying about yet, nor what a puzzle keeps shut in (the stones of the
// mausoleum, which the cemetery's route takes once their safe, drawer and coffin are open); the drink, which
// the drink machine lets drop where it waits, is judged there.
TEST_F(RouteWorld, EveryItemLyingAboutTheSchoolIsWithinTheChildsReach) {
    const std::map<std::string, std::string> shutIn = {
        {"sun stone", "the nun's safe"}, {"moon stone", "the wheel drawer"}, {"ground stone", "a children's coffin"}};
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    OpenEveryWay();
    GameObject* drink = player.Object("coke can");
    ASSERT_NE(drink, nullptr);
    drink->SetActive(true);
    player.Wait(2);  // the items settle, the doors' cuts follow their leaves
    std::set<std::string> items, out;
    for (TakeableObject* item : GameObject::FindObjectsOfType<TakeableObject>(false)) {
        GameObject* go = item->gameObject();
        items.insert(go->name);
        if (shutIn.count(go->name)) continue;
        const Vector3 at = go->transform().position();
        Vector3 feet;
        if (!player.StandingPointFor(at, feet, go))
            out.insert(go->name + " at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
    }
    // Those that lay out of reach before, and those shut in, among all the others.
    for (const char* name : {"hammer", "safe key", "doll body", "magic book", "van phone number", "coke can"})
        EXPECT_TRUE(items.count(name)) << name << " lies about";
    for (const auto& [name, where] : shutIn) EXPECT_TRUE(items.count(name)) << name << " waits in " << where;
    EXPECT_GT(items.size(), 25u);
    std::string list;
    for (const std::string& s : out) list += "\n  " + s;
    EXPECT_TRUE(out.empty()) << out.size() << " of " << items.size() << " items out of reach:" << list;
}

// The laundry lift in the garage is a cage open only below its front's 1.3 m panel, too low for the child: no
// way of the navigation mesh leads into it, and the child cuts its alarm standing in front of it.
TEST_F(RouteWorld, TheGarageLiftsCageIsNoPlaceToWalkIntoAndItsAlarmIsCutFromTheFloorInFrontOfIt) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    GameObject* lift = player.Object("garage lift");
    GameObject* alarm = player.Object("garage alarm");
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_TRUE(lift && alarm && mesh);
    const Vector3 corner = lift->transform().position();  // the cage stands 1.1 m out from the wall, 1.5 m wide
    for (float x = 0.2f; x <= 0.9f; x += 0.1f)
        for (float z = -0.6f; z <= 0.6f; z += 0.1f) {
            const Vector3 inside = corner + Vector3(x, 0, z);
            const NavMesh::Hit h = mesh->NearestPoint(inside);
            if (!h.found) continue;
            const Vector3 p = h.position - corner;
            EXPECT_FALSE(p.x > 0 && p.x < 1.05f && std::fabs(p.z) < 0.75f && mesh->IsPathPossible(player.Feet(), h.position))
                << "a way leads into the cage, to " << h.position.x << " " << h.position.z;
        }
    Vector3 feet;
    ASSERT_TRUE(player.StandingPointFor(alarm->transform().position(), feet, alarm));
    EXPECT_GT(feet.x, corner.x + 1.1f) << "he stands for the alarm at " << feet.x << " " << feet.z;
}

// The shooting gallery is a stall: its counter, 1.1 m high, and behind it the rails the targets rise on, up to its
// back wall. No floor of the navigation mesh lies in it; else a way runs through the counter, and a child sent
// behind it (out of the nun's sight there) presses against the counter for good.
TEST_F(RouteWorld, NoWayOfTheNavigationMeshLeadsIntoTheShootingGallerysStall) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    GameObject* counter = player.Object("counter");
    GameObject* back = player.Object("back wall");
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_TRUE(counter && back && mesh);
    ASSERT_EQ(counter->transform().parent()->gameObject()->name, "shooting gallery");
    const Vector3 c = counter->transform().position(), half = counter->transform().localScale * 0.5f;
    const float front = c.x + half.x, rear = back->transform().position().x, floor = c.y - half.y;
    int inside = 0;
    for (float x = rear + 0.05f; x < front; x += 0.1f)
        for (float z = c.z - half.z + 0.05f; z < c.z + half.z; z += 0.25f) {
            const NavMesh::Hit h = mesh->NearestPoint(Vector3(x, floor, z));
            if (h.found && h.position.x > rear && h.position.x < front && std::fabs(h.position.z - c.z) < half.z &&
                std::fabs(h.position.y - floor) < 0.3f)
                ++inside;
        }
    EXPECT_EQ(inside, 0) << "points of the mesh in the stall, behind the counter's front at x " << front;
}
