// The school's tags and layers as the level builder applies them.
#include "level/LevelLayers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "support/LevelFixture.h"

namespace {

class SchoolLevel : public LevelFixture {
protected:
    SchoolLevel() { UseConventions(LevelLayers::Conventions()); }
};

TEST_F(SchoolLevel, FloorsWallsAndCeilingsLieOnTheLayersTheRaysLookFor) {
    ASSERT_NE(LoadLevel("test_rooms"), nullptr);
    const LevelConventions& school = LevelLayers::Conventions();
    // The mask jump lands only on a collider whose layer is called "Floor"; floors are also tagged "Floor".
    GameObject* floors = GameObject::Find("Static Floor");
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->layer, school.LayerNamed("Floor"));
    EXPECT_EQ(floors->tag, "Floor");
    struct Case {
        const char* object;
        int layer;
    } cases[] = {{"Static Wall", LevelLayers::kWall}, {"Static Ceiling", LevelLayers::kCeiling}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Find(c.object);
        ASSERT_NE(go, nullptr) << c.object;
        EXPECT_EQ(go->layer, c.layer) << c.object;
        EXPECT_EQ(go->tag, "Untagged") << c.object;
    }
    // The stand-up ray looks for ceilings only: under room B's ceiling it meets it, not the floor above.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({15, 1, 2}, Vector3::up(), hit, 20, 1 << LevelLayers::kCeiling));
    EXPECT_EQ(hit.collider->gameObject()->name, "Static Ceiling");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

TEST_F(SchoolLevel, BlocksMayCarryTheGameTagsOnly) {
    struct Case {
        const char* tag;
        bool known;
    } cases[] = {{"Player", true}, {"Nun", true}, {"Zombie", true},    {"trampolin", true},
                 {"PrayZone", true}, {"Trampolin", false}, {"Ghost", false}};
    for (const Case& c : cases) {
        LevelDescription l = testlevels::TwoRooms();
        l.AddMarker("spot", {1, 0, 1}).Tagged(c.tag);
        EXPECT_EQ(l.Validate(LevelLayers::Conventions()).empty(), c.known) << c.tag;
    }
}

}  // namespace
