// The placement and the small items read from a level file with the game's registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "level/GameComponents.h"
#include "level/ItemsManager.h"
#include "level/LevelLayers.h"
#include "platform/core/Random.h"
#include "platform/level/LevelRoot.h"
#include "player/PinkKeyBehaviour.h"
#include "player/UnderWearBehaviour.h"
#include "support/LevelFixture.h"

namespace {

using testlevels::Joined;

class PlacementLevel : public LevelFixture {
protected:
    // Done in the constructor, so both are in place before a test body loads a level. The registry
    // is what the class names in a level file are looked up in.
    PlacementLevel() {
        UseConventions(LevelLayers::Conventions());
        UseRegistry(GameComponents::Registry());
    }
    // The shelf the item hangs under, or "" when it hangs elsewhere.
    static std::string ShelfOf(GameObject* item) {
        // An item at the top of the scene has no parent, which gives an empty name and so an empty
        // result.
        Transform* p = item->transform().parent();
        std::string name = p ? p->gameObject()->name : "";
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with the prefix. "shelf A" comes back whole.
        return name.rfind("shelf ", 0) == 0 ? name : "";
    }
};

TEST_F(PlacementLevel, TheFixtureLevelShufflesItsItemsIntoItsShelves) {
    // Set before the level loads; it is the number of coin packs expected to be active below, 2 of
    // the 3.
    VariablesGlobales::currencyCoinsInSchool = 2;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding before the load makes the shuffle repeatable, so a failure traced to seed 4 can
        // be run again with 4 alone.
        Random::InitState(seed);
        LevelRoot* root = LoadLevel("placement_test");
        ASSERT_NE(root, nullptr);
        // One second in steps of a thirtieth gives the placement time to run and the cup time to
        // come to rest.
        Advance(1.0f, 1.0f / 30);
        std::string cable = ShelfOf(root->Placed("cable")), crowbar = ShelfOf(root->Placed("crowbar"));
        // The two items share shelf B as a possible place, so A with B, A with C and B with C are
        // valid, and B twice is ruled out by the last of these checks.
        EXPECT_TRUE(cable == "shelf A" || cable == "shelf B") << cable;
        EXPECT_TRUE(crowbar == "shelf B" || crowbar == "shelf C") << crowbar;
        EXPECT_NE(cable, crowbar);
        // No chapter hub in this level: the cup waits on the table, without its cushion.
        Vector3 cup = root->Placed("cup")->transform().position();
        Vector3 start = root->Marker("cup start")->position();
        // Only the distance across the table counts here; the height is checked on its own.
        EXPECT_LT(Vector3(cup.x - start.x, 0, cup.z - start.z).magnitude(), 0.02f);
        EXPECT_NEAR(cup.y, 0.7f, 0.02f) << "resting on the table top";
        EXPECT_FALSE(root->Placed("cushion")->activeSelf());
        int packs = 0;
        // Each active pack adds 1. Which of them are active is left open, as that may change with
        // the seed.
        for (const char* pack : {"coin pack A", "coin pack B", "coin pack C"}) packs += root->Placed(pack)->activeSelf();
        EXPECT_EQ(packs, 2);
        EXPECT_EQ(root->Placed("underwear")->GetComponent<UnderWearBehaviour>()->totakeItem.get(),
                  root->Placed("master key")->GetComponent<TakeableObject>());
        EXPECT_TRUE(root->Placed("pink key")->GetComponent<PinkKeyBehaviour>()->inDrawer);
        // The next seed loads the same names again, so this level is destroyed and a frame run
        // first.
        Object::Destroy(root->gameObject());
        Step();
    }
}

TEST_F(PlacementLevel, ALevelThatBreaksAPlacementRuleIsRefused) {
    struct Case {
        const char* what;
        std::string components;
        std::string error;  // a part of the message
    };
    // The type and item lists run in parallel, entry by entry, so two kinds with one item are
    // refused. The other ItemsManager rows keep the lengths equal, which leaves one broken rule in
    // each.
    const Case cases[] = {
        {"no CUP entry",
         R"({"class": "ItemsManager", "fields": {"reorderableItems.type": ["CABLE"], "reorderableItems.item": ["a"]}})",
         "a CUP entry in reorderableItems"},
        {"kinds and items of different lengths",
         R"({"class": "ItemsManager", "fields": {"reorderableItems.type": ["CUP", "CABLE"], "reorderableItems.item": ["a"]}})",
         "of the same length"},
        {"a kind the placement does not know",
         R"({"class": "ItemsManager", "fields": {"reorderableItems.type": ["CUP", "HAMMER"], "reorderableItems.item": ["a", "a"]}})",
         "HAMMER"},
        {"underwear hiding nothing", R"({"class": "UnderWearBehaviour"})", "totakeItem set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything around the component under test is sound: there is a floor, and the object
        // "a" that the item lists refer to.
        const std::string text = R"({"name": "broken", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [6, 0.2, 6]}],
            "objects": [{"name": "a", "position": [1, 0.1, 1]},
                        {"name": "manager", "components": [)" + c.components + "]}]}";
        std::vector<std::string> errors;
        LevelRoot* root = testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
        EXPECT_EQ(root, nullptr);
        EXPECT_NE(Joined(errors).find(c.error), std::string::npos) << Joined(errors);
    }
}

}  // namespace
