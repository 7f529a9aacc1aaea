// Every place where the item placement may put a loose item can be reached by the child: from a point of
// the navigation mesh that the child can walk to from his start, his eyes (1.275 m) are within the interaction
// distance of the item and nothing of the school stands between. A top above his eyes (a shelf of 1.8 m)
// or a place deep in a wide top (the middle of the garage bench) is out of his reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/ItemPositionBehaviour.h"
#include "player/TakeableObject.h"
#include "RouteWorld.h"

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
